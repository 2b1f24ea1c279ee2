/*
 * Exercises reading, replacing, creating and holding files, and making private folders, on real
 * files in a temporary folder. Results are checked through separate helpers built on the standard
 * library and lstat, so a mistake in the tested functions cannot hide itself. Failures the disk
 * will not produce on request are put in through the global table fileCalls, which the functions
 * use for their system calls. That table is shared by the whole process, so each test that changes
 * it restores kSystemFileCalls afterwards.
 */
#include "platform/file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/file_faults.h"
#include "tests/platform/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// The span points into the caller's text and copies nothing. A temporary string is fine as an
// argument, as it lives until the full call ends, but the span must not be stored beyond that.
std::span<const unsigned char> AsBytes(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// A file that cannot be opened also gives "", so a comparison with "" does not by itself prove
// that the file exists.
std::string Content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Uses lstat, so a link is described itself and not its target. The mask drops the file type bits:
// 0100640 becomes 0640.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order, so the names are sorted to make lists comparable.
    // Any temporary file left behind would show up here too.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(File, ReadsWholeFiles) {
    TemporaryFolder folder;
    // The length is given because a string built from the bare literal would stop at the zero
    // byte, after 1 character instead of 6.
    const std::string binary("a\0b\r\n\xFF", 6);
    std::ofstream(folder.path / "binary", std::ios::binary) << binary;
    std::ofstream(folder.path / "empty");
    std::ofstream(folder.path / "large", std::ios::binary) << std::string(200000, 'z');
    EXPECT_EQ(ReadWholeFile((folder.path / "binary").string()), binary);
    // An empty file is a successful read of nothing and must stay distinct from the nullopt given
    // for a file that is not there or for a folder.
    EXPECT_EQ(ReadWholeFile((folder.path / "empty").string()), "");
    EXPECT_EQ(ReadWholeFile((folder.path / "large").string()), std::string(200000, 'z'));
    EXPECT_EQ(ReadWholeFile((folder.path / "missing").string()), std::nullopt);
    EXPECT_EQ(ReadWholeFile(folder.path.string()), std::nullopt);
}

// A playlist chosen by the user may be a pipe or a device: reading must neither wait for a
// writer nor read without end. A hang here ends the test by its time limit.
TEST(File, ReadsNothingFromPipesAndDevices) {
    TemporaryFolder folder;
    ASSERT_EQ(mkfifo((folder.path / "list.pls").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder.path / "zero.m3u");
    for (const char* name : {"list.pls", "zero.m3u"}) {
        EXPECT_EQ(ReadWholeFile((folder.path / name).string()), std::nullopt) << name;
    }
    // Reading this device would end at once and look like an empty file, yet it is refused for its
    // kind like the others.
    EXPECT_EQ(ReadWholeFile("/dev/null"), std::nullopt);
}

TEST(File, WritingReplacesInOneStepKeepingPermissions) {
    TemporaryFolder folder;
    const fs::path path = folder.path / "list.pls";
    ASSERT_TRUE(WriteWholeFile(path.string(), AsBytes("first")));
    EXPECT_EQ(Content(path), "first");

    fs::permissions(path, fs::perms(0640));
    ASSERT_TRUE(WriteWholeFile(path.string(), AsBytes("second, longer")));
    EXPECT_EQ(Content(path), "second, longer");
    // A temporary file made by mkostemp starts at 0600, so finding 0640 here shows that the old
    // file's mode was carried over to the new one.
    EXPECT_EQ(Mode(path), 0640u);
    ASSERT_TRUE(WriteWholeFile(path.string(), AsBytes("")));
    EXPECT_EQ(Content(path), "");
    EXPECT_EQ(Names(folder.path), std::vector<std::string>{"list.pls"});  // nothing left beside
}

TEST(File, WritingThroughALinkReplacesTheFileItNames) {
    TemporaryFolder folder;
    std::ofstream(folder.path / "real.pls") << "old";
    fs::create_symlink("real.pls", folder.path / "link.pls");
    // A rename onto the link's own path would replace the link and leave real.pls old, so the
    // target has to be found before replacing.
    ASSERT_TRUE(WriteWholeFile((folder.path / "link.pls").string(), AsBytes("new")));
    EXPECT_TRUE(fs::is_symlink(folder.path / "link.pls"));
    EXPECT_EQ(Content(folder.path / "real.pls"), "new");
}

TEST(File, WritingRefusesWhatItMustNotReplace) {
    TemporaryFolder folder;
    const fs::path readOnly = folder.path / "read-only.pls";
    std::ofstream(readOnly) << "keep";
    fs::permissions(readOnly, fs::perms(0444));
    fs::create_directory(folder.path / "a folder");
    // Renaming over a file needs write permission on its folder, not on the file, so mode 0444
    // alone would not prevent the replacement. The refusal has to come from WriteWholeFile itself.
    for (const fs::path& path : {readOnly, folder.path / "a folder", folder.path / "no/such/file",
                                 readOnly / "below a file"}) {
        EXPECT_FALSE(WriteWholeFile(path.string(), AsBytes("new"))) << path;
    }
    EXPECT_EQ(Content(readOnly), "keep");
    EXPECT_EQ(Names(folder.path), (std::vector<std::string>{"a folder", "read-only.pls"}));
}

TEST(File, PrivateFolders) {
    TemporaryFolder temp;
    const fs::path fresh = temp.path / "fresh";
    EXPECT_TRUE(CreatePrivateFolder(fresh.string() + "/ "));  // trailing "/" and blank taken off
    EXPECT_TRUE(fs::is_directory(fresh));
    EXPECT_EQ(Mode(fresh), 0700u);
    EXPECT_TRUE(CreatePrivateFolder(fresh.string() + "/"));  // there already and ours: used

    const fs::path open = temp.path / "open";
    fs::create_directory(open);
    fs::permissions(open, fs::perms(0755));
    fs::create_directory_symlink(fresh, temp.path / "link");
    std::ofstream(temp.path / "file");
    // The link leads to a folder that was accepted above, so being a link is enough to be refused.
    // For "missing/below" the parent is not created along the way.
    for (const fs::path& path : {open, temp.path / "link", temp.path / "file",
                                 temp.path / "missing" / "below", fs::path()}) {
        EXPECT_FALSE(CreatePrivateFolder(path.string())) << path;
    }
    EXPECT_EQ(Mode(open), 0755u);  // refused, never changed
}

TEST(File, FoldersOfOtherUsersAreRefused) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs the superuser to give a folder away";
    }
    TemporaryFolder temp;
    const fs::path theirs = temp.path / "theirs";
    fs::create_directory(theirs);
    fs::permissions(theirs, fs::perms(0700));
    // The mode is already 0700, which leaves the owner as the one ground for refusal.
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(CreatePrivateFolder(theirs.string()));
}

TEST(File, AHeldFileCannotBeCreatedAgain) {
    TemporaryFolder folder;
    const std::string path = (folder.path / "engine.dll").string();
    std::ofstream(path) << "left by an earlier run";

    FileHandle held = CreateFile(path);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(Content(path), "");  // an unheld file is replaced
    ASSERT_TRUE(WriteFile(held, AsBytes("library bytes")));
    // The hold also works against a second creation within the same process, which a lock owned
    // per process, such as a POSIX record lock, would not give.
    EXPECT_EQ(CreateFile(path), nullptr);
    EXPECT_EQ(Content(path), "library bytes");  // the refused creation cut nothing

    // Another process (a second copy of the program) is refused alike.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Leaves by _exit so that the child runs no destructors and no remaining tests. Exit code
        // 0 means the file was refused to it.
        _exit(CreateFile(path) == nullptr ? 0 : 1);
    }
    int status = 0;
    // Waits before the hold is given up below, so the child's attempt surely met a held file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy got the file";

    held.reset();
    const FileHandle again = CreateFile(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Content(path), "");
}

TEST(File, CreationNeverFollowsLinksOrOpensOtherKinds) {
    TemporaryFolder folder;
    std::ofstream(folder.path / "victim") << "precious";
    fs::create_symlink("victim", folder.path / "engine.dll");
    ASSERT_EQ(mkfifo((folder.path / "pipe").c_str(), 0600), 0);
    fs::create_directory(folder.path / "folder");
    // Following the link would cut the victim to nothing, and opening the pipe must not wait for a
    // partner. The contents of the victim are checked afterwards.
    for (const char* name : {"engine.dll", "pipe", "folder"}) {
        EXPECT_EQ(CreateFile((folder.path / name).string()), nullptr) << name;
    }
    EXPECT_EQ(Content(folder.path / "victim"), "precious");
    EXPECT_EQ(CreateFile((folder.path / "missing" / "engine.dll").string()), nullptr);
    EXPECT_FALSE(WriteFile(nullptr, AsBytes("x")));
}

// The system may take fewer bytes than asked and may be interrupted: both go on to the end.
ssize_t ThreeBytesAtATimeInterruptedBetween(int descriptor, const void* bytes, size_t size) {
    // Flips on each call, so the first call is interrupted and the second writes. The 33 bytes of
    // text below take 11 writes of 3 bytes and 11 interruptions, an even number of calls, so the
    // next file begins with an interruption as well.
    static bool interrupt = false;
    interrupt = !interrupt;
    if (interrupt) {
        errno = EINTR;
        return -1;
    }
    return kSystemFileCalls.write(descriptor, bytes, std::min<size_t>(size, 3));
}

TEST(File, WritingGoesOnAfterShortWritesAndInterruptions) {
    TemporaryFolder folder;
    const std::string path = (folder.path / "list.pls").string();
    const std::string text = "[playlist]\r\nnumberofentries = 0\r\n";
    fileCalls.write = ThreeBytesAtATimeInterruptedBetween;
    const bool whole = WriteWholeFile(path, AsBytes(text));
    FileHandle file = CreateFile((folder.path / "engine.dll").string());
    const bool written = WriteFile(file, AsBytes(text));
    // Restores the table before the checks, so nothing after this line runs with the slowed write.
    fileCalls = kSystemFileCalls;
    EXPECT_TRUE(whole);
    EXPECT_EQ(Content(path), text);
    EXPECT_TRUE(written);
    EXPECT_EQ(Content(folder.path / "engine.dll"), text);
}

// Whichever step the disk fails at, the old file keeps every byte, nothing is left beside it,
// and the error is told for the message the user sees.
TEST(File, AFailedReplacementLeavesTheOldFileWhole) {
    // The third value is how many bytes pass before the fault: with 4096, part of the 9000 new
    // bytes has been written when the disk fills up.
    const FileFault faults[] = {
        {FaultyCall::write, ENOSPC, 0, "disk full at the first byte"},
        {FaultyCall::write, ENOSPC, 4096, "disk full half way"},
        {FaultyCall::write, EIO, 1, "write error after one byte"},
        {FaultyCall::fsync, EIO, 0, "flush fails"},
        {FaultyCall::close, EDQUOT, 0, "quota reported at close"},
        {FaultyCall::rename, EBUSY, 0, "rename refused"},
        {FaultyCall::createTemporary, EROFS, 0, "read-only disk"},
        {FaultyCall::createTemporary, EACCES, 0, "folder not writable"},
    };
    // Longer than the 9000 new bytes and made of another letter, so a file overwritten in place
    // would show as a mixture or a wrong length.
    const std::string old(10000, 'o');
    for (const FileFault& fault : faults) {
        TemporaryFolder folder;
        const fs::path path = folder.path / "list.pls";
        std::ofstream(path, std::ios::binary) << old;
        bool written = true;
        {
            // Lives in a block of its own, so the system's calls are back before the results are
            // looked at.
            const InjectedFault injected(fault);
            written = WriteWholeFile(path.string(), AsBytes(std::string(9000, 'n')));
        }
        EXPECT_FALSE(written) << fault.name;
        // The error of the failing step has to outlast the clean-up that follows it.
        EXPECT_EQ(LastFileError(), fault.error) << fault.name;
        EXPECT_EQ(Content(path), old) << fault.name;
        EXPECT_EQ(Names(folder.path), std::vector<std::string>{"list.pls"}) << fault.name;
    }
}

// A read that fails part way gives nothing, never the part read as if it were the whole file.
TEST(File, AFailedReadGivesNothing) {
    TemporaryFolder folder;
    const fs::path path = folder.path / "list.pls";
    std::ofstream(path, std::ios::binary) << std::string(200000, 'r');
    // The read fault lets 70000 of the 200000 bytes through, so there is a partial result to throw
    // away. The open fault stops before the first byte.
    for (const FileFault& fault : {FileFault{FaultyCall::read, EIO, 70000, "read error"},
                                   FileFault{FaultyCall::open, EMFILE, 0, "no descriptors left"}}) {
        // Made anew in each round and destroyed at its end, so the second fault starts from the
        // system's own calls and not on top of the first.
        const InjectedFault injected(fault);
        EXPECT_EQ(ReadWholeFile(path.string()), std::nullopt) << fault.name;
        EXPECT_EQ(LastFileError(), fault.error) << fault.name;
    }
}

}  // namespace
