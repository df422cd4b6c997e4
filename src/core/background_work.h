#pragma once

#include <future>
#include <system_error>
#include <type_traits>

namespace valmora {

// Starts `work` on a thread of its own and hands back its result to come. Where no thread can
// be had, the work is done when the result is first asked for instead.
template <typename Work>
std::future<std::invoke_result_t<Work>> StartInBackground(const Work& work) {
  try {
    return std::async(std::launch::async, work);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, work);
  }
}

}  // namespace valmora
