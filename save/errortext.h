// Every text of the save layer, in Japanese: the reasons behind errno values, what
// kind a file is, how a file is named, and each message as one whole sentence with
// placeholders, so that it reads (and is translated) as one.
#pragma once

#include <sys/types.h>

#include <string>

namespace popuran::save {

// The reason behind an errno value, as a short phrase ("ディスクの空き不足").
// creating: the call was creating a file, so a missing path means a missing folder.
std::string errnoText(int err, bool creating = false);

// What a file that is not a regular one is, by its st_mode ("名前付きパイプである").
std::string fileKindText(mode_t mode);

// How messages call the files, for {file} and {temporary} below: the save file, the file
// a link named as the save file leads to, and the temporary (unnamed: path empty).
std::string slotName(const std::string& path);
std::string linkTargetName(const std::string& path, const std::string& target);
std::string temporaryName(const std::string& folder, const std::string& path);

enum class Message {
  // A load that failed; the game goes on as it was.
  LoadCannotCreate,
  LoadCannotOpen,
  LoadCannotRead,
  LoadNotRegular,
  LoadNoConversion,
  // A save that failed; the save file is as it was.
  SaveCannotOpen,
  SaveCannotRead,
  SaveCannotFollowLink,
  SaveNotRegular,
  SaveOthersFile,
  SaveReadOnly,
  SaveFolderGone,
  SaveCannotCreateTemporary,
  SaveCannotWriteTemporary,
  SaveCannotFlushTemporary,
  SaveCannotNameTemporary,
  SaveCannotReplace,
  SaveNoConversion,
  // A save that was made, but whose folder could not be flushed.
  SavedFolderNotOpened,
  SavedFolderNotFlushed,
  // The menu launcher's data folder, when the game cannot start in it.
  StartNoHome,
  StartCannotMakeFolder,
  StartCannotEnterFolder,
};

// What fills a message's placeholders: {file} and {temporary} (named as above),
// {folder} (a path), {reason} (from err) and {kind} (from mode).
struct Fields {
  std::string file;
  std::string temporary;
  std::string folder;
  int err = 0;
  mode_t mode = 0;
};

// The message with its placeholders filled. kept adds the sentence that says that the
// save file is as it was.
std::string messageText(Message message, const Fields& fields = {}, bool kept = false);

}  // namespace popuran::save
