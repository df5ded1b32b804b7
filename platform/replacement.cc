/*
 * Writes a file's new content under a temporary name in the target's folder and moves it over the
 * target once it is flushed and closed. A successful begin_replacement hands over an open stream,
 * which must then go to either finish_replacement or abandon_replacement.
 */
#include <chrono>
#include <cstdio>

#include "platform/files.h"
#include "platform/replacement_parts.h"

namespace norvane {

bool begin_replacement(const std::string& path, ReplacementFile* out) {
  ReplacementTarget target;
  if (!prepare_target(path, &target)) return false;
  // Hidden and unique beside the target, so that the move stays within one
  // file system and never meets another run's file.
  const auto seed = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    char suffix[48];
    // The mask leaves at most six hex digits. A hundred steps of 7919 stay below 2^24 (99 * 7919 =
    // 783981), so no attempt repeats an earlier name.
    std::snprintf(suffix, sizeof suffix, ".%lu.%llx.tmp", process_number(),
                  (seed + attempt * 7919ULL) & 0xffffffULL);
    const std::string temp = target.folder + "." + target.name + suffix;
    bool name_taken = false;
    std::FILE* file = create_new_file(temp, target, &name_taken);
    if (file == nullptr) {
      if (name_taken) continue;
      return false;
    }
    out->file = file;
    out->temp_path = temp;
    out->target_path = target.path;
    return true;
  }
  return false;
}

FinishResult finish_replacement(ReplacementFile* replacement) {
  std::FILE* file = replacement->file;
  replacement->file = nullptr;
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  // Closed even when the flush failed, so that the stream is released before its file is removed.
  const bool closed = std::fclose(file) == 0;
  if (!flushed || !closed) {
    std::remove(replacement->temp_path.c_str());
    return FinishResult::kWriteFailed;
  }
  if (!move_over(replacement->temp_path, replacement->target_path)) {
    std::remove(replacement->temp_path.c_str());
    return FinishResult::kMoveRefused;
  }
  return FinishResult::kReplaced;
}

void abandon_replacement(ReplacementFile* replacement) {
  if (replacement->file != nullptr) std::fclose(replacement->file);
  replacement->file = nullptr;
  std::remove(replacement->temp_path.c_str());
}

}  // namespace norvane
