// A file in the system's temporary folder, named after the running test, removed again.
#ifndef VELTO_TESTS_TOOLS_TEMP_FILE_H
#define VELTO_TESTS_TOOLS_TEMP_FILE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace velto_test {

class TempFile {
  public:
    explicit TempFile(const std::string& contents) {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                (std::string("velto_host_") + test->test_suite_name() + "_" + test->name() + "_" +
                 std::to_string(counter()++) + ".keys");
        std::ofstream(path_, std::ios::binary) << contents;
    }
    ~TempFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::string path() const { return path_.string(); }

  private:
    static int& counter() {
        static int next = 0;
        return next;
    }
    std::filesystem::path path_;
};

}  // namespace velto_test

#endif  // VELTO_TESTS_TOOLS_TEMP_FILE_H
