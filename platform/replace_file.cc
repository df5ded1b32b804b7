#include "platform/replace_file.h"

#include <cstdio>
#include <string>

#include "platform/interrupt_cleanup.h"
#include "platform/replace_file_steps.h"

namespace norvane {

namespace {

// Hidden beside the target, so that the move stays within one file system;
// of a fixed length, so that any name a plain create accepts works.
std::string temporary_name(const std::string& folder, unsigned attempt) {
  char name[64];
  std::snprintf(name, sizeof name, ".norvane-%lu-%u.tmp", process_number(), attempt);
  return folder + name;
}

// A folder that takes no new files, or lets none be renamed over this one,
// may still let the file be rewritten, as a plain create would: the one case
// that is not all or nothing.
bool write_in_place(const ReplaceTarget& target, ReplacementFile* out) {
  out->file = open_in_place(target.path);
  out->temp_path.clear();
  out->target_path = target.path;
  return out->file != nullptr;
}

void remove_temporary(ReplacementFile* replacement) {
  if (!replacement->temp_path.empty()) std::remove(replacement->temp_path.c_str());
  forget_interrupt_cleanup();
}

}  // namespace

bool begin_replacement(const std::string& path, ReplacementFile* out) {
  ReplaceTarget target;
  if (!prepare_target(path, &target)) return false;
  if (target.rename_refused) return write_in_place(target, out);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = temporary_name(target.folder, attempt);
    // Armed before the file exists, so that no moment leaves it behind.
    if (!remove_on_interrupt(temp)) return false;
    std::FILE* file = nullptr;
    const CreateOutcome created = create_new_file(temp, target, &file);
    if (created == CreateOutcome::kCreated) {
      out->file = file;
      out->temp_path = temp;
      out->target_path = target.path;
      return true;
    }
    forget_interrupt_cleanup();
    if (created == CreateOutcome::kNameTaken) continue;
    if (created == CreateOutcome::kFolderRefused && target.exists) return write_in_place(target, out);
    return false;
  }
  return false;
}

FinishResult finish_replacement(ReplacementFile* replacement) {
  std::FILE* file = replacement->file;
  replacement->file = nullptr;
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  const bool closed = std::fclose(file) == 0;
  if (!flushed || !closed) {
    remove_temporary(replacement);
    return FinishResult::kWriteFailed;
  }
  if (replacement->temp_path.empty()) return FinishResult::kReplaced;
  if (!move_over(replacement->temp_path, replacement->target_path)) {
    remove_temporary(replacement);
    return FinishResult::kMoveRefused;
  }
  forget_interrupt_cleanup();
  return FinishResult::kReplaced;
}

void abandon_replacement(ReplacementFile* replacement) {
  if (replacement->file != nullptr) std::fclose(replacement->file);
  replacement->file = nullptr;
  remove_temporary(replacement);
}

ReplaceOutcome replace_file(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  ReplacementFile out;
  if (!begin_replacement(path, &out)) return ReplaceOutcome::kCannotCreate;
  if (!write(out.file)) {
    abandon_replacement(&out);
    return ReplaceOutcome::kCannotWrite;
  }
  switch (finish_replacement(&out)) {
    case FinishResult::kReplaced:
      return ReplaceOutcome::kReplaced;
    case FinishResult::kWriteFailed:
      return ReplaceOutcome::kCannotWrite;
    case FinishResult::kMoveRefused:
      // Complete, but it could not take the target's name: to the caller
      // the target could not be created.
      return ReplaceOutcome::kCannotCreate;
  }
  return ReplaceOutcome::kCannotCreate;
}

}  // namespace norvane
