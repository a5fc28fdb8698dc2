#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/loading/ContentLibrary.h"
#include "tests/support/TempFolder.h"

namespace engine::testing {

// A content folder of its own in a fresh temporary folder, filled file by file.
class ContentFolder {
 public:
  ContentFolder() {
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "templates");
  }

  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(root_ / relative) << text;
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  const testsupport::TempFolder folder_{"redoubt_content"};
  const std::filesystem::path root_ = folder_.path();
};

}  // namespace engine::testing
