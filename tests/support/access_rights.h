#pragma once

namespace valmora::testing {

// Whether a file whose write permission is taken away with std::filesystem::permissions
// refuses to be written by this process: not for root, who writes any file; on Windows the
// file becomes read-only.
bool ReadOnlyFilesHold();

// Whether permissions taken away from a folder, or read permission taken from a file, keep
// this process out: not for root, and not on Windows, where std::filesystem::permissions only
// sets or clears a file's read-only mark.
bool PermissionBitsHold();

}  // namespace valmora::testing
