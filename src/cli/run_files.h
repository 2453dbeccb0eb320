#pragma once
// The files one command-line run keeps in the working folder (app_folders.h). The
// desktop application's working file _temporary_.csv there, which holds the
// list of its stopped search, is never written nor removed by a run, and no
// run touches another run's files: each run saves its checkpoints to a file
// of its own and keeps an unwritten result under a name no file has yet.
#include <string>

#include "app/files/csv_file.h"
#include "tavoru_engine/logging.h"

namespace tavoru::cli {

// Where this run saves its checkpoints: _checkpoint_<process number>_.csv in the working folder.
// The run removes it when it ends; a killed run leaves it for a completion
// search (--completion --input <it>).
class RunCheckpoint {
 public:
  RunCheckpoint();
  ~RunCheckpoint();
  RunCheckpoint(const RunCheckpoint&) = delete;
  RunCheckpoint& operator=(const RunCheckpoint&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Keeps the output a run could not write, as it would have been written (the
// user's own columns with it), in a new file in the working folder: _result_.csv, else
// _result_2_.csv, _result_3_.csv … The path written, or the empty text
// when it could not be.
std::string keep_result(const app::CsvBytes& make_bytes, const tavoru::engine::Logger& logger);

}  // namespace tavoru::cli
