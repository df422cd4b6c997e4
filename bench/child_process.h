#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace valmora::bench {

// Starts `command` (its program looked up on PATH unless it holds a slash) with exactly the
// variables of `environment`; throws when it cannot be started.
pid_t Spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment,
            const posix_spawn_file_actions_t* actions = nullptr);

// This process's environment, less the variables named.
std::vector<std::string> EnvironmentWithout(std::initializer_list<std::string_view> names);

}  // namespace valmora::bench
