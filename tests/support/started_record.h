#pragma once

#include <map>
#include <string>
#include <vector>

namespace valmora::testing {

// What a started test program wrote about itself: one "key=value" line each, a key standing
// as many times as it has values. By key, each key with its values in order.
using Record = std::map<std::string, std::vector<std::string>>;

// The record at `path`, once the program that is not waited for has written it (empty when
// it never does within 20 seconds).
Record WaitForRecord(const std::string& path);

}  // namespace valmora::testing
