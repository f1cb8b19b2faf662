#include "device/datafile.h"

#include "tests/support/datafilefaults.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

using testfiles::Bytes;

namespace {

class DataFileTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder = testfiles::FreshTempFolder(L"datafile");
        m_path = m_folder + L"\\Profile.vyj";
    }
    void TearDown() override { testfiles::RemoveTree(m_folder); }

    DataFileWrite Write(const Bytes& bytes) {
        return WriteDataFileAtomically(m_path.c_str(), bytes.data(),
                                       static_cast<DWORD>(bytes.size()));
    }

    std::wstring m_folder;
    std::wstring m_path;
};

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
        bool CDataFileFaults::*pFail;
        DataFileWrite result;
    } rows[] = {
        {"create", &CDataFileFaults::m_bFailCreate, DataFileWrite::CreateFailed},
        {"write", &CDataFileFaults::m_bFailWrite, DataFileWrite::WriteFailed},
        {"replace", &CDataFileFaults::m_bFailReplace, DataFileWrite::WriteFailed},
    };
    for (const Row& r : rows) {
        testfiles::WriteAll(m_path, kOld);
        {
            CDataFileFaults faults;
            faults.*r.pFail = true;
            EXPECT_EQ(r.result, Write(kNew)) << r.step;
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

    EXPECT_TRUE(testfiles::FilesIn(m_folder).empty());
}

TEST_F(DataFileTest, WriteIntoAMissingFolderFailsToCreate) {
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
        if (std::string(r.name) != "missing")
            testfiles::WriteAll(m_path, r.file);
        CDataFileFaults faults;
        faults.m_bFailRead = r.bFailRead;
        uint8_t image[24] = {};
        EXPECT_EQ(r.result, ReadDataFile(m_path.c_str(), image, 24)) << r.name;
        if (r.result == DataFileRead::Read) {
            EXPECT_EQ(Bytes(24, 7), Bytes(image, image + 24)) << r.name;
        }
    }
}
