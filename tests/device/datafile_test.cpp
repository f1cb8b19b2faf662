/*
 * Tests WriteDataFileAtomically, ReadDataFile and CAppDataFile in a fresh folder. CDataFileFaults
 * makes one step fail at a time: create, write, replace or read. A write must either replace the
 * whole file, or leave the old file and no temporary file. A read succeeds only when the file
 * holds at least the asked number of bytes. CAppDataFile keeps a copy of a stored file its Load
 * rejected, made before the first Write over it.
 */
#include "device/datafile.h"

#include "device/appdatafile.h"

#include "tests/support/datafilefaults.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <algorithm>

using testfiles::Bytes;

namespace {

class DataFileTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder = testfiles::FreshTempFolder(L"datafile");
        m_path = m_folder + L"\\Profile.vyj";
    }
    void TearDown() override { testfiles::RemoveTree(m_folder); }

    // Writes bytes to m_path and returns the result, without asking for the error code.
    DataFileWrite Write(const Bytes& bytes) {
        return WriteDataFileAtomically(m_path.c_str(), bytes.data(),
                                       static_cast<DWORD>(bytes.size()));
    }

    std::wstring m_folder;
    std::wstring m_path;
};

// The old file (388 bytes) is longer than the new one (24 bytes). A write in place would leave 364
// old bytes after the new ones.
const Bytes kOld(388, 0x11);
const Bytes kNew(24, 0x22);

} // namespace

TEST_F(DataFileTest, WriteReplacesTheWholeFileAndLeavesNothingElse) {
    testfiles::WriteAll(m_path, kOld);

    EXPECT_EQ(DataFileWrite::Written, Write(kNew));

    EXPECT_EQ(kNew, testfiles::ReadAll(m_path)); // not 24 new bytes before 364 old ones
    EXPECT_EQ(std::vector<std::wstring>{L"Profile.vyj"}, testfiles::FilesIn(m_folder));
}

TEST_F(DataFileTest, FailedStepsLeaveTheOldFileAndNoTemporaryFile) {
    struct Row {
        const char* step;
        // Points to the fault flag that this row sets.
        bool CDataFileFaults::*pFail;
        DataFileWrite result;
        DWORD error; // the failed step's, not the clean-up's
    } rows[] = {
        {"create", &CDataFileFaults::m_bFailCreate, DataFileWrite::CreateFailed,
         ERROR_ACCESS_DENIED},
        {"write", &CDataFileFaults::m_bFailWrite, DataFileWrite::WriteFailed, ERROR_DISK_FULL},
        {"replace", &CDataFileFaults::m_bFailReplace, DataFileWrite::WriteFailed,
         ERROR_SHARING_VIOLATION},
    };
    for (const Row& r : rows) {
        testfiles::WriteAll(m_path, kOld);
        {
            CDataFileFaults faults;
            // The flag is set through the member pointer. faults ends with the block, before the
            // old file is checked.
            faults.*r.pFail = true;
            DWORD error = 0;
            EXPECT_EQ(r.result, WriteDataFileAtomically(m_path.c_str(), kNew.data(),
                                                        static_cast<DWORD>(kNew.size()), &error))
                << r.step;
            EXPECT_EQ(r.error, error) << r.step;
        }
        EXPECT_EQ(kOld, testfiles::ReadAll(m_path)) << r.step;
        EXPECT_EQ(std::vector<std::wstring>{L"Profile.vyj"}, testfiles::FilesIn(m_folder))
            << r.step;
    }
}

TEST_F(DataFileTest, FailedWriteOfANewFileLeavesNoFileAtAll) {
    CDataFileFaults faults;
    faults.m_bFailWrite = true;

    EXPECT_EQ(DataFileWrite::WriteFailed, Write(kNew));

    // No file existed before, and the failed write leaves no temporary file behind either.
    EXPECT_TRUE(testfiles::FilesIn(m_folder).empty());
}

TEST_F(DataFileTest, WriteIntoAMissingFolderFailsToCreate) {
    // The missing subfolder is not created, so the write fails at the create step.
    EXPECT_EQ(DataFileWrite::CreateFailed,
              WriteDataFileAtomically((m_folder + L"\\missing\\Profile.vyj").c_str(), kNew.data(),
                                      static_cast<DWORD>(kNew.size())));
}

TEST_F(DataFileTest, ReadTakesExactlyTheAskedBytes) {
    struct Row {
        const char* name;
        Bytes file; // none: the file is missing
        bool bFailRead;
        DataFileRead result;
    } rows[] = {
        {"exact", Bytes(24, 7), false, DataFileRead::Read},
        {"longer", Bytes(30, 7), false, DataFileRead::Read},
        {"shorter", Bytes(23, 7), false, DataFileRead::WrongSize},
        {"empty", Bytes(), false, DataFileRead::WrongSize},
        {"missing", Bytes(), false, DataFileRead::OpenFailed},
        {"read fails", Bytes(24, 7), true, DataFileRead::ReadFailed},
    };
    for (const Row& r : rows) {
        testfiles::Remove(m_path);
        // The missing row writes no file. The empty row writes a zero-byte file, which gives
        // WrongSize instead of OpenFailed.
        if (std::string(r.name) != "missing")
            testfiles::WriteAll(m_path, r.file);
        CDataFileFaults faults;
        faults.m_bFailRead = r.bFailRead;
        uint8_t image[24] = {};
        EXPECT_EQ(r.result, ReadDataFile(m_path.c_str(), image, 24)) << r.name;
        if (r.result == DataFileRead::Read) {
            // A longer file also counts as Read, and only its first 24 bytes are taken.
            EXPECT_EQ(Bytes(24, 7), Bytes(image, image + 24)) << r.name;
        }
    }
}

// A stored file that the load rejected is the user's: before the first write over it, it is
// kept beside it under the first free name; a file that was taken, or none, is just replaced.
TEST(AppDataFileTest, KeepsARejectedFileBesideItBeforeTheFirstWriteOverIt) {
    const std::wstring folder = testfiles::ZuvDataFolder() + L"\\keeptest";
    const std::wstring path = folder + L"\\JoySetting.vyj";
    const Bytes taken(24, 0x33), notTaken(24, 0x55), cut(10, 0x55), earlier = {'e', 'a', 'r'};
    // Accepts an image only if its first byte is 0x33, so only the taken file loads.
    auto take = [](const uint8_t* pImage) { return pImage[0] == 0x33; };
    struct Row {
        const char* name;
        Bytes stored; // empty: no file
        std::vector<std::wstring> earlier;
        std::wstring kept; // empty: nothing kept
        bool goneBeforeTheWrite;
    } rows[] = {
        {"missing", {}, {}, L"", false},
        {"taken", taken, {}, L"", false},
        {"short", cut, {}, L"JoySetting.vyj.rejected", false},
        {"not taken", notTaken, {}, L"JoySetting.vyj.rejected", false},
        {"earlier copies",
         notTaken,
         {L".rejected", L".rejected.2"},
         L"JoySetting.vyj.rejected.3",
         false},
        {"gone before the write", notTaken, {}, L"", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        testfiles::RemoveTree(folder);
        testfiles::MakeFolder(folder);
        if (!r.stored.empty())
            testfiles::WriteAll(path, r.stored);
        std::vector<std::wstring> expected = {L"JoySetting.vyj"};
        for (const std::wstring& suffix : r.earlier) {
            testfiles::WriteAll(path + suffix, earlier);
            expected.push_back(L"JoySetting.vyj" + suffix);
        }
        if (!r.kept.empty())
            expected.push_back(r.kept);

        CAppDataFile file(L"keeptest", L"JoySetting.vyj");
        uint8_t image[24] = {};
        // Load returns true only for the taken file. A short or refused file gives false.
        EXPECT_EQ(r.stored == taken, file.Load(image, 24, take));
        // The file is deleted after Load rejected it, so there is nothing left to keep and only
        // the new file appears.
        if (r.goneBeforeTheWrite)
            testfiles::Remove(path);
        // Two writes in a row. The second must neither make another copy nor overwrite the one
        // already kept.
        for (uint8_t fill : {0x61, 0x62}) {
            const Bytes next(24, fill);
            const AppDataWrite written = file.Write(next.data(), 24);
            EXPECT_TRUE(written);
            // strPath tells where the data went, which is always the stored file's own path.
            EXPECT_EQ(path, written.strPath.c_str());
            EXPECT_EQ(next, testfiles::ReadAll(path));
        }

        std::vector<std::wstring> files = testfiles::FilesIn(folder);
        std::sort(files.begin(), files.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, files) << "one copy, however often written";
        if (!r.kept.empty()) {
            EXPECT_EQ(r.stored, testfiles::ReadAll(folder + L"\\" + r.kept));
        }
        for (const std::wstring& suffix : r.earlier)
            EXPECT_EQ(earlier, testfiles::ReadAll(path + suffix)) << "never overwritten";
    }
    testfiles::RemoveTree(folder);
}
