#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/loading/ContentLibrary.h"

namespace engine::testing {

// A content folder of its own in the test's temporary directory, filled file by file.
class ContentFolder {
 public:
  ContentFolder() : root_(std::filesystem::path(::testing::TempDir()) / UniqueName()) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "templates");
  }
  ~ContentFolder() { std::filesystem::remove_all(root_); }

  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(root_ / relative) << text;
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  static std::string UniqueName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string("redoubt_content_") + test->test_suite_name() + "_" + test->name();
  }
  std::filesystem::path root_;
};

}  // namespace engine::testing
