// The version resource of each Windows module of the library: the project's version in
// numbers and in text, the product name, a description of its own and its file name.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// The folder of this program, where the build puts every module.
std::string programFolder() {
    char path[MAX_PATH] = "";
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// The version resource of one file, read with the system's version API.
class VersionResource {
  public:
    explicit VersionResource(const std::string& path) {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
        if (size == 0) {
            return;
        }
        data_.resize(size);
        if (!GetFileVersionInfoA(path.c_str(), 0, size, data_.data())) {
            data_.clear();
        }
    }

    bool found() const { return !data_.empty(); }

    // The fixed part, or null when the resource has none.
    const VS_FIXEDFILEINFO* fixed() const {
        return static_cast<const VS_FIXEDFILEINFO*>(query("\\"));
    }

    // A value of the string table that the resource's first translation names; empty when
    // either is missing.
    std::string text(const char* name) const {
        struct Translation {
            WORD language;
            WORD codePage;
        };
        const auto* translation =
            static_cast<const Translation*>(query("\\VarFileInfo\\Translation"));
        if (translation == nullptr) {
            return {};
        }
        char block[64];
        std::snprintf(block, sizeof block, "\\StringFileInfo\\%04x%04x\\%s", translation->language,
                      translation->codePage, name);
        const auto* value = static_cast<const char*>(query(block));
        return value != nullptr ? std::string(value) : std::string();
    }

  private:
    const void* query(const char* block) const {
        void* value = nullptr;
        UINT length = 0;
        if (data_.empty() || !VerQueryValueA(data_.data(), block, &value, &length) || length == 0) {
            return nullptr;
        }
        return value;
    }

    std::vector<char> data_;
};

TEST(VersionResource, EveryModuleCarriesTheProjectVersion) {
    const char* const files[] = {VELTO_LIBRARY_FILE, VELTO_HOST_FILE, VELTO_ENGLISH_FILE,
                                 VELTO_GERMAN_FILE};
    const DWORD versionHigh = MAKELONG(VELTO_EXPECTED_MINOR, VELTO_EXPECTED_MAJOR);
    const DWORD versionLow = MAKELONG(0, VELTO_EXPECTED_PATCH);
    std::set<std::string> descriptions;
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const VersionResource resource(programFolder() + file);
        ASSERT_TRUE(resource.found()) << "no version resource";
        const VS_FIXEDFILEINFO* fixed = resource.fixed();
        ASSERT_NE(fixed, nullptr);
        EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
        EXPECT_EQ(fixed->dwFileVersionMS, versionHigh);
        EXPECT_EQ(fixed->dwFileVersionLS, versionLow);
        EXPECT_EQ(fixed->dwProductVersionMS, versionHigh);
        EXPECT_EQ(fixed->dwProductVersionLS, versionLow);
        EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));

        EXPECT_EQ(resource.text("FileVersion"), VELTO_EXPECTED_VERSION);
        EXPECT_EQ(resource.text("ProductVersion"), VELTO_EXPECTED_VERSION);
        EXPECT_EQ(resource.text("ProductName"), VELTO_EXPECTED_PRODUCT);
        EXPECT_EQ(resource.text("OriginalFilename"), file);
        const std::string description = resource.text("FileDescription");
        EXPECT_FALSE(description.empty());
        EXPECT_TRUE(descriptions.insert(description).second)
            << "description shared with another module: " << description;
    }
}

}  // namespace
