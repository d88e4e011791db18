// Documents without windows: the safe save path, opening, the save-changes
// question and the messages, which the native build records.
#include "Afx.h"
#include "FileUtil.h"
#include "MsgBoxRecorder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A document of one string. Serialize can be told to fail in several ways.
class CTextDoc : public CDocument {
    DECLARE_DYNCREATE(CTextDoc)
public:
    enum class Fail { none, throwArchive, throwUser, damaged };
    CString m_text;
    Fail m_fail = Fail::none;
    // A large count makes the stored data big enough to hit a file-size limit.
    int m_repeat = 1;           // the text is written this many times
    CString m_seenPath;         // GetFilePath of the archive's file
    int m_deleted = 0;          // DeleteContents calls

    // The data is a count followed by that many copies of the text. Loading reads the count into a
    // local, so m_repeat stays as it is, and keeps the last copy. When storing, the failures come
    // after the writes, so a failed save already has output that must be thrown away.
    void Serialize(CArchive& ar) override
    {
        m_seenPath = ar.GetFile()->GetFilePath();
        if (ar.IsStoring()) {
            ar << m_repeat;
            for (int i = 0; i < m_repeat; ++i)
                ar << m_text;
            if (m_fail == Fail::throwArchive)
                throw CArchiveException(CArchiveException::generic);
            if (m_fail == Fail::throwUser) {
                // The box comes before the exception, so the caller can be checked for not adding
                // a message of its own.
                AfxMessageBox("独自のメッセージ");
                AfxThrowUserException();
            }
        } else {
            int n = 0;
            ar >> n;
            // Thrown once the count is read, before any text is loaded.
            if (m_fail == Fail::throwUser) {
                AfxMessageBox("独自のメッセージ");
                AfxThrowUserException();
            }
            for (int i = 0; i < n; ++i)
                ar >> m_text;
        }
    }
    void DeleteContents() override
    {
        // Counted so that a test can show that failed saves never cleared the document.
        ++m_deleted;
        m_text.Empty();
    }
};
IMPLEMENT_DYNCREATE(CTextDoc, CDocument)

// Answers Save As with a set path and records what the document asks.
class CTestHost : public CDocumentHost {
public:
    // Empty stands for a cancelled dialog.
    CString m_saveAsPath;
    std::vector<std::string> m_recent;
    std::vector<CDocument*> m_destroyed;
    BOOL PromptSaveAs(CDocument*, CString& rPathName) override
    {
        rPathName = m_saveAsPath;
        return !m_saveAsPath.IsEmpty();
    }
    void AddToRecentFileList(LPCTSTR path) override { m_recent.push_back(path); }
    void DocumentDestroyed(CDocument* pDoc) override { m_destroyed.push_back(pDoc); }
};

std::string ReadAll(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, so comparing with the old contents
    // also notices a target that has vanished.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A folder for each test, named after it and emptied first, keeps files of another test or
        // an earlier run out of the checks.
        m_dir = std::string("doc_test_") + info->name();
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directory(m_dir);
        m_target = m_dir + "/城.txd";
        WriteAll(m_target, "original");
        ZoMsgBoxRecorder::Reset();
        // The framework now points at a member of this fixture, so TearDown has to take the host
        // away before the members are destroyed.
        AfxSetDocumentHost(&m_host);
        // The document is a member and not allocated with new, so closing it must not delete it.
        m_doc.m_bAutoDelete = FALSE;
        // FALSE keeps the path out of the recent file list, which ExpectUnsaved needs to find
        // empty.
        m_doc.SetPathName(m_target.c_str(), FALSE);
        m_doc.m_text = "新しい内容";
        m_doc.SetModifiedFlag();
    }
    void TearDown() override
    {
        AfxSetDocumentHost(nullptr);
        ZoMsgBoxRecorder::Reset();
    }
    // The document's state after a failed save: as before it.
    void ExpectUnsaved()
    {
        // The old bytes, no leftover temporary file, the modified flag, path and title, and an
        // empty recent list together show that a failed save left no trace.
        EXPECT_EQ(ReadAll(m_target), "original");
        EXPECT_FALSE(Exists(SafeWriteTempPath(m_target.c_str())));
        EXPECT_TRUE(m_doc.IsModified());
        EXPECT_STREQ(m_doc.GetPathName(), m_target.c_str());
        EXPECT_STREQ(m_doc.GetTitle(), "城.txd");
        EXPECT_TRUE(m_host.m_recent.empty());
    }
    std::string LastMessage() const
    {
        // With no box recorded this gives an empty string, so a search for a message fails instead
        // of reading the back of an empty list.
        return ZoMsgBoxRecorder::Entries().empty() ? std::string() : ZoMsgBoxRecorder::Entries().back().text;
    }

    std::string m_dir;
    std::string m_target;
    CTestHost m_host;
    CTextDoc m_doc;
};

}  // namespace

TEST_F(DocumentTest, SaveWritesThroughATemporaryFileThatReportsTheTarget)
{
    EXPECT_TRUE(m_doc.DoFileSave());
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_STREQ(m_doc.m_seenPath, m_target.c_str());
    EXPECT_FALSE(Exists(SafeWriteTempPath(m_target.c_str())));
    EXPECT_TRUE(ZoMsgBoxRecorder::Entries().empty());
    EXPECT_EQ(m_host.m_recent, (std::vector<std::string>{m_target}));

    // A second document proves that the text came from the disk and not from the memory of the
    // first.
    CTextDoc loaded;
    loaded.m_bAutoDelete = FALSE;
    EXPECT_TRUE(loaded.OnOpenDocument(m_target.c_str()));
    EXPECT_STREQ(loaded.m_text, "新しい内容");
    EXPECT_FALSE(loaded.IsModified());
}

TEST_F(DocumentTest, FailedSavesLeaveTargetAndDocumentAsTheyWere)
{
    struct Case {
        CTextDoc::Fail fail;
        const char* message;  // the last message shown
    } cases[] = {
        {CTextDoc::Fail::throwArchive, "城.txd を保存できませんでした"},
        {CTextDoc::Fail::throwUser, "独自のメッセージ"},  // no second message
    };
    for (const Case& c : cases) {
        // Both cases use the same document, which the failed save must leave modified for the next
        // pass; clearing the record lets each pass count its own box.
        ZoMsgBoxRecorder::Reset();
        m_doc.m_fail = c.fail;
        EXPECT_FALSE(m_doc.DoFileSave());
        ExpectUnsaved();
        ASSERT_EQ(ZoMsgBoxRecorder::Entries().size(), 1u);
        EXPECT_NE(LastMessage().find(c.message), std::string::npos) << LastMessage();
    }
    // Zero over both failures: a save must not empty the document, as the text in memory is then
    // the only new copy.
    EXPECT_EQ(m_doc.m_deleted, 0);
}

TEST_F(DocumentTest, ShortWriteAndRefusedRenameKeepTheTarget)
{
    // A write error: the file-size limit refuses the bytes past it.
    m_doc.m_repeat = 4000;
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write past the limit return an
    // error, which is the case wanted here.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Each of the 4000 copies takes at least its length byte, so the data is well over 1000 bytes.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the signal handler are restored, so
    // that they do not affect the test's own output or later tests.
    const BOOL saved = m_doc.DoFileSave();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    ExpectUnsaved();
    EXPECT_NE(LastMessage().find("城.txd"), std::string::npos);

    // A rename the system refuses: the target is a folder.
    m_doc.m_repeat = 1;
    const std::string folder = m_dir + "/folder";
    ::mkdir(folder.c_str(), 0755);
    // The file inside shows whether the folder was touched, and a folder that is not empty cannot
    // be replaced by a renamed file.
    WriteAll(folder + "/keep", "x");
    EXPECT_FALSE(m_doc.DoSave(folder.c_str()));
    EXPECT_FALSE(Exists(SafeWriteTempPath(folder.c_str())));
    EXPECT_EQ(ReadAll(folder + "/keep"), "x");
    // The document must still carry its old path, although the failed save was given another one.
    ExpectUnsaved();
}

TEST_F(DocumentTest, SaveAsTakesTheNewPathOnlyAfterWriting)
{
    const std::string other = m_dir + "/other.txd";
    m_host.m_saveAsPath = other.c_str();
    m_doc.m_fail = CTextDoc::Fail::throwArchive;
    // A null path makes DoSave ask the host, which answers with m_saveAsPath. The failure comes
    // first, as a successful save would already have changed the path and cleared the modified
    // flag.
    EXPECT_FALSE(m_doc.DoSave(nullptr));
    EXPECT_FALSE(Exists(other));
    ExpectUnsaved();

    m_doc.m_fail = CTextDoc::Fail::none;
    EXPECT_TRUE(m_doc.DoSave(nullptr));
    EXPECT_STREQ(m_doc.GetPathName(), other.c_str());
    EXPECT_STREQ(m_doc.GetTitle(), "other.txd");
    // Save As writes the new file only; the one the document came from keeps its bytes.
    EXPECT_EQ(ReadAll(m_target), "original");
    EXPECT_FALSE(m_doc.IsModified());

    // Save As cancelled: nothing happens.
    m_doc.SetModifiedFlag();
    // PromptSaveAs now returns FALSE, as when the user cancels.
    m_host.m_saveAsPath.Empty();
    ZoMsgBoxRecorder::Reset();
    EXPECT_FALSE(m_doc.DoSave(nullptr));
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(ZoMsgBoxRecorder::Entries().empty());
}

TEST_F(DocumentTest, SaveModifiedAsksNamingTheDocument)
{
    struct Case {
        int answer;
        CTextDoc::Fail fail;
        BOOL result;
        bool saved;
    } cases[] = {
        {IDYES, CTextDoc::Fail::none, TRUE, true},
        {IDYES, CTextDoc::Fail::throwArchive, FALSE, false},  // a failed save: do not close
        {IDNO, CTextDoc::Fail::none, TRUE, false},
        {IDCANCEL, CTextDoc::Fail::none, FALSE, false},
    };
    for (const Case& c : cases) {
        // A pass answered Yes may have overwritten the file and cleared the modified flag, so both
        // are set again for each case.
        WriteAll(m_target, "original");
        ZoMsgBoxRecorder::Reset();
        m_doc.SetModifiedFlag();
        m_doc.m_fail = c.fail;
        // Only the question uses up this answer. The message of a failed save is an OK box, which
        // takes nothing from the queue.
        ZoMsgBoxRecorder::PushAnswer(c.answer);
        EXPECT_EQ(m_doc.SaveModified(), c.result) << c.answer;
        EXPECT_EQ(ReadAll(m_target) != "original", c.saved) << c.answer;
        const auto& boxes = ZoMsgBoxRecorder::Entries();
        // One box or more, since a failed save adds its message after the question; the question
        // is the first entry.
        ASSERT_GE(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, ZoMsgBoxRecorder::kYesNoCancel);
        EXPECT_NE(boxes[0].text.find("城.txd"), std::string::npos);
    }
    // An unmodified document is not asked about.
    ZoMsgBoxRecorder::Reset();
    m_doc.SetModifiedFlag(FALSE);
    EXPECT_TRUE(m_doc.SaveModified());
    EXPECT_TRUE(ZoMsgBoxRecorder::Entries().empty());
}

TEST_F(DocumentTest, FailedOpensGiveOneMessage)
{
    // The short file gives a count of 5 and a string length of 2, then ends, so loading fails in
    // the first string. The user file is complete, one empty string, so its failure can come only
    // from the exception thrown in Serialize.
    struct Case {
        std::string path;
        std::string bytes;  // empty: no file
        CTextDoc::Fail fail;
        const char* message;
    } cases[] = {
        {m_dir + "/missing.txd", "", CTextDoc::Fail::none, "missing.txd を開けません"},
        {m_dir + "/short.txd", std::string("\x05\x00\x00\x00\x02", 5), CTextDoc::Fail::none,
         "short.txd を読み込めません"},
        {m_dir + "/user.txd", std::string("\x01\x00\x00\x00\x00", 5), CTextDoc::Fail::throwUser,
         "独自のメッセージ"},
    };
    for (const Case& c : cases) {
        // The first case writes nothing, so the path names a file that does not exist.
        if (!c.bytes.empty())
            WriteAll(c.path, c.bytes);
        ZoMsgBoxRecorder::Reset();
        CTextDoc doc;
        doc.m_bAutoDelete = FALSE;
        doc.m_text = "old";
        doc.m_fail = c.fail;
        EXPECT_FALSE(doc.OnOpenDocument(c.path.c_str()));
        // Exactly one box, also where Serialize has shown its own.
        ASSERT_EQ(ZoMsgBoxRecorder::Entries().size(), 1u) << c.path;
        EXPECT_NE(LastMessage().find(c.message), std::string::npos) << LastMessage();
    }
}

TEST_F(DocumentTest, NewCloseAndCommands)
{
    // The file commands route to the document's handlers.
    EXPECT_TRUE(m_doc.OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_NE(ReadAll(m_target), "original");

    EXPECT_TRUE(m_doc.OnNewDocument());
    EXPECT_TRUE(m_doc.GetPathName().IsEmpty());
    // Only DeleteContents empties the text, so this shows that a new document goes through it.
    EXPECT_TRUE(m_doc.m_text.IsEmpty());
    // Natively a document has no views.
    EXPECT_EQ(m_doc.GetFirstViewPosition(), nullptr);

    // Close answered Cancel keeps the document; answered No closes (deletes) it.
    CTextDoc* doc = new CTextDoc;
    doc->SetTitle("DulMap1");
    doc->SetModifiedFlag();
    ZoMsgBoxRecorder::PushAnswer(IDCANCEL);
    doc->OnFileClose();
    // An empty list means the document still exists, so the second OnFileClose may use the
    // pointer.
    EXPECT_TRUE(m_host.m_destroyed.empty());
    EXPECT_NE(LastMessage().find("DulMap1"), std::string::npos);
    ZoMsgBoxRecorder::PushAnswer(IDNO);
    doc->OnFileClose();
    // The object is gone by now; only the pointer's value may be compared, not what it points to.
    EXPECT_EQ(m_host.m_destroyed, (std::vector<CDocument*>{doc}));
}
