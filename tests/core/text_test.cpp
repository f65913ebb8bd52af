/*
 * Checks the layers that turn raw engine bytes and disk names into what the program works with:
 * string helpers, the line reader, paths and listings, sorting, code page conversion and the
 * editable document. Literals go in and exact results are compared, while the file tests build
 * real temporary folders and reach them through upper-cased, backslashed program paths. Several
 * tests use one route as the reference for another, such as plain lookups against scoped ones, or
 * the document against the line reader. The listing hook is state shared by the whole process, so
 * a test that sets it has to take it off again.
 */
#include "text/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <random>

#include "platform/collate.h"
#include "platform/confined_folder.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/line_files.h"
#include "test_support.h"
#include "text/document.h"
#include "text/encoding.h"
#include "text/errors.h"
#include "text/line_reader.h"

using namespace quarlen;
using namespace quarlen::test;

TEST(TrimAll, DropsControlCharactersAndBlanksOnly) {
    EXPECT_EQ(TrimAll("\t kfm \r"), "kfm");
    EXPECT_EQ(TrimAll("     "), "");
    // The explicit length 3 keeps the zero bytes, since a plain literal would end at the first one
    // and give an empty string.
    EXPECT_EQ(TrimAll(std::string("\0x\0", 3)), "x");
    // Byte A0 is the no-break space in Windows-1252 and counts as text here, so a name that starts
    // with it keeps it.
    EXPECT_EQ(TrimAll("\xA0kfm"), "\xA0kfm");
    EXPECT_EQ(TrimAll(W("é ")), W("é"));
    EXPECT_EQ(TrimAll("a\nb"), "a\nb");
}

TEST(ReplaceAll, ReplacesEveryOccurrence) {
    EXPECT_EQ(ReplaceAll("chars/kfm/kfm.def", "/", "\\"), "chars\\kfm\\kfm.def");
    EXPECT_EQ(ReplaceAll("kfm.def", "/", "\\"), "kfm.def");
    // The two adjacent slashes are two separate matches, so two backslashes come out.
    EXPECT_EQ(ReplaceAll("//", "/", "\\"), "\\\\");
}

TEST(StrToInt, ParsesWholeNumbersAndNamesTheBadText) {
    struct Case {
        const char* text;
        int value;
    };
    // One leading space, a sign and leading zeros are accepted. INT_MIN is the edge case: its
    // digits, 2147483648, do not fit in a positive int, so a parser that builds the number first
    // and negates it afterwards would overflow.
    for (Case c : {Case{"12", 12}, Case{"-3", -3}, Case{" 7", 7}, Case{"+0", 0}, Case{"007", 7},
                   Case{"-2147483648", INT_MIN}})
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    // The rules are not symmetric: " 7" parses but "12 " does not, and a leading tab is refused
    // although a space is taken. Hexadecimal and exponent forms are refused, and so is a number
    // too large for int, instead of being wrapped or clamped.
    for (const char* bad : {"", "12 ", "1.5", "abc", "99999999999", "-", "$A", "$1F", "0x8", "0X8",
                            "-$10", "1e3", "\t5"}) {
        try {
            StrToInt(bad);
            // Reached only when StrToInt returned instead of throwing.
            ADD_FAILURE() << bad;
        } catch (const InvalidNumber& e) {
            // The message quotes the text exactly as it was passed in, blanks included, so "12 "
            // appears with its trailing space.
            EXPECT_EQ(std::string(e.what()),
                      std::string("'") + bad + "' is not a valid integer value");
        }
    }
}

TEST(CaseChanges, TouchOnlyAsciiLetters) {
    // The accented letters stay lower-case between upper-cased neighbours. Code that compares
    // upper-cased paths relies on this: an accented byte has to be spelt the same on both sides to
    // match.
    EXPECT_EQ(UpperCase(W("ação kfm")), W("AçãO KFM"));
    EXPECT_EQ(UpperCase("abc\xe9"), "ABC\xe9");
    EXPECT_EQ(LowerCase("C:\\MUGEN\\DATA\\MUGEN"), "c:\\mugen\\data\\mugen");
}

namespace {
// Runs the reader and records "tag|line" for each parsed line and "#tag" for each header.
std::vector<std::string> readAll(const std::string& bytes, bool cut = false,
                                 std::function<bool(const std::string&)> keep = nullptr) {
    std::vector<std::string> seen;
    ReaderSettings s;
    // Each entry pairs the text looked for in the file with the tag handed to the parser for the
    // lines that follow, so "[OPTIONS]" is reported as "OPT".
    s.headers = {{"[A]", "A", [&](const std::string&) { seen.push_back("#A"); }},
                 {"[OPTIONS]", "OPT", [&](const std::string&) { seen.push_back("#OPT"); }}};
    s.cutComments = cut;
    // With no function set here, blank and comment lines are dropped under all tags.
    s.keepBlank = keep;
    // The tag is empty until a header has been met, which is why lines ahead of the first header
    // are recorded as "|a".
    s.parser = [&](const std::string& tag, const std::string& line) {
        seen.push_back(tag + "|" + line);
    };
    ReadEngineText(bytes, s);
    return seen;
}
using V = std::vector<std::string>;
}  // namespace

TEST(LineReader, EveryLineEndEndsALineAndTheLastLineCounts) {
    EXPECT_EQ(readAll("[A]\r\nx=1\r\ny=2"), (V{"#A", "A|x=1", "A|y=2"}));
    EXPECT_EQ(readAll("[A]\nx=1\ny=2\n"), (V{"#A", "A|x=1", "A|y=2"}));
    // "\r\n" counts as one line end, and the lone "\r" after it ends an empty line, which is
    // dropped. Taking "\r" and "\n" separately would give wrong line numbers without changing this
    // result.
    EXPECT_EQ(readAll("[A]\rx=1\r\n\ry=2\r"), (V{"#A", "A|x=1", "A|y=2"}));
    EXPECT_EQ(readAll("a\nb\r"), (V{"|a", "|b"}));
}

TEST(LineReader, HeadersByPrefixInAnyCase) {
    // "[OPTIONS]X" begins with the whole header text and so matches again, whereas "[OPTIONSX]"
    // differs before the closing bracket. An unknown header such as "[Other]" does not end the
    // section: it reaches the parser as an ordinary line under the tag still in force.
    EXPECT_EQ(readAll("  [options]  \r\nk=v\r\n[OPTIONS]X\r\n[OPTIONSX]\r\n[Other]\r\n"),
              (V{"#OPT", "OPT|k=v", "#OPT", "OPT|[OPTIONSX]", "OPT|[Other]"}));
    EXPECT_EQ(readAll("[a] ; comment\r\n"), (V{"#A"}));
}

TEST(LineReader, BlankAndCommentLinesDroppedUnlessKept) {
    EXPECT_EQ(readAll("[A]\r\n\r\n; c\r\nk=v ; c\r\n"), (V{"#A", "A|k=v ; c"}));
    // Cutting the comment also removes the blank in front of it, leaving "k=v" and not "k=v ".
    EXPECT_EQ(readAll("[A]\r\nk=v ; c\r\n", true), (V{"#A", "A|k=v"}));
    auto keepA = [](const std::string& tag) { return tag == "A"; };
    // The function is asked with the current tag. The first blank line comes before any header, so
    // its tag is empty and it is dropped, while the blank and the comment under A are both kept.
    EXPECT_EQ(readAll("\r\n[A]\r\n\r\n; c\r\n", false, keepA), (V{"#A", "A|", "A|; c"}));
}

TEST(LineReader, ByteOrderMarkSkippedAndCtrlZEndsTheFile) {
    EXPECT_EQ(readAll("\xEF\xBB\xBF[A]\r\nx=1\r\n"), (V{"#A", "A|x=1"}));
    EXPECT_EQ(readAll("[A]\r\nx=1\r\n\x1Ay=2\r\n"), (V{"#A", "A|x=1"}));
    // The end mark directly follows the text here, with no line end between them, and the line
    // still counts.
    EXPECT_EQ(readAll("[A]\r\nx=1\x1A"), (V{"#A", "A|x=1"}));
}

TEST(LineReader, WholeLinesAndWriting) {
    EXPECT_EQ(SplitLines("a\r\n\r\nb\nc\rd"), (V{"a", "", "b", "c", "d"}));
    EXPECT_EQ(SplitLines(""), V{});
    // The last line gets a line end too, so splitting a text that lacks one and joining it again
    // adds "\r\n".
    EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(LineReader, LoadsEveryCorpusFileWithoutACrash) {
    auto corpus = CorpusDir();
    if (!corpus) GTEST_SKIP() << "no corpus";
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(*corpus)) {
        if (!e.is_regular_file()) continue;
        ReaderSettings s;
        // Null header callbacks are allowed: the header then only switches the tag.
        s.headers = {{"[INFO]", "INFO", nullptr}, {"[FILES]", "FILES", nullptr}};
        size_t count = 0;
        s.parser = [&](const std::string&, const std::string&) { ++count; };
        s.keepBlank = [](const std::string& t) { return t == "FILES"; };
        EXPECT_TRUE(ReadEngineFile(ProgramPath(e.path().string()), s));
        ++files;
    }
    // Keeps the test from passing on an empty or nearly empty corpus folder, where the loop would
    // check almost nothing.
    EXPECT_GT(files, 10);
}

TEST(Files, CaseInsensitivePathsAndAtomicWrites) {
    QUARLEN_SKIP_ON_WINDOWS(
        "host paths there are wide names with \\ separators; PlatformLayer covers them on both "
        "systems");
    TempDir t;
    WriteBytes(t.path() / "Mugen" / "Data" / "select.def", "x");
    std::string base = t.programDir();
    EXPECT_TRUE(FileExists(base + "MUGEN\\DATA\\SELECT.DEF"));
    EXPECT_EQ(HostPath(base + "MUGEN\\DATA\\SELECT.DEF"),
              (t.path() / "Mugen/Data/select.def").string());
    // The path exists but is a folder, and FileExists answers for files only.
    EXPECT_FALSE(FileExists(base + "MUGEN\\DATA"));
    EXPECT_TRUE(FolderExists(base + "mugen\\data"));

    ConfinedFolder mugen(base + "mugen");
    mugen.replaceFile("data\\select.def", "new");
    EXPECT_EQ(ReadBytes(t.path() / "Mugen/Data/select.def"), "new");

    // Only read permission is left on the file itself, while its folder stays writable. On POSIX
    // systems a rename over such a file would succeed, because the folder's permission governs it,
    // so the refusal has to come from the file's own mode.
    std::filesystem::permissions(
        t.path() / "Mugen/Data/select.def",
        std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_THROW(mugen.replaceFile("data\\select.def", "lost"), IoError);
    // The failed replace must leave the earlier content whole, neither emptied nor partly written.
    EXPECT_EQ(ReadBytes(t.path() / "Mugen/Data/select.def"), "new");
    try {
        WriteLines(mugen, base + "mugen\\data\\select.def", {"x"});
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("select.def"), std::string::npos);
    }
}

TEST(Files, ReplacingFollowsALinkAndKeepsIt) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    TempDir t;
    WriteBytes(t.path() / "real" / "select.def", "old");
    std::filesystem::create_directories(t.path() / "data");
    std::filesystem::create_symlink(t.path() / "real" / "select.def",
                                    t.path() / "data" / "select.def");
    // The confined folder is the temporary root, so both the link and its target lie inside it.
    // Renaming a new file over the link would turn it into a regular file and leave "old" in the
    // target, which the two checks below would catch.
    ConfinedFolder(t.programDir()).replaceFile("data\\select.def", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(t.path() / "data" / "select.def"));
    EXPECT_EQ(ReadBytes(t.path() / "real" / "select.def"), "new");
}

// Names on disk are UTF-8; the program holds them in Windows-1252, like the engine's own
// files, when they can be written so, and keeps other names' bytes as they are.
TEST(Files, AccentedNamesInTheProgramsCodePage) {
    QUARLEN_SKIP_ON_WINDOWS(
        "host names there are UTF-16, made from its UTF-8 narrow names in the ANSI code page");
    TempDir t;
    const std::string accented = "Jeux vid\xC3\xA9o";  // "Jeux vidéo" in UTF-8
    const std::string japanese = "\xE6\x97\xA5";       // a character Windows-1252 lacks
    WriteBytes(t.path() / accented / "Andr\xC3\xA9" / "a.def", "x");
    WriteBytes(t.path() / japanese / "b.def", "y");

    std::string folder = ProgramPath((t.path() / accented).string());
    EXPECT_EQ(folder, t.programDir() + "Jeux vid\xE9o");
    EXPECT_EQ(ListFolders(folder + "\\"), V{"Andr\xE9"});
    // Letter case is matched for the ASCII letters, while the accented byte E9 is the same in both
    // spellings.
    EXPECT_TRUE(FileExists(folder + "\\ANDR\xE9\\A.DEF"));
    EXPECT_EQ(HostPath(folder + "\\Andr\xE9\\a.def"),
              (t.path() / accented / "Andr\xC3\xA9" / "a.def").string());

    std::string other = ProgramPath((t.path() / japanese).string());
    // The name has no Windows-1252 form, so its UTF-8 bytes pass through unchanged. Those three
    // bytes are also valid Windows-1252 characters, so the lookup below must find the folder by
    // its bytes and not simply convert them to UTF-8.
    EXPECT_EQ(other, t.programDir() + japanese);
    EXPECT_EQ(ReadFile(other + "\\b.def"), "y");
}

TEST(Files, StaysInsideTheEngineFolder) {
    // No folder is passed, so the path is judged by its text. "a\..\b" climbs back to the root but
    // not above it, whereas "data\..\..\x" goes one level down and two up, ending outside.
    for (const char* ok : {"data\\system.def", "DATA\\KOF\\SYSTEM.DEF", "a\\..\\b", "data\\.\\x"})
        EXPECT_TRUE(StaysInside(ok)) << ok;
    for (const char* bad : {"..\\x", "data\\..\\..\\x", "\\etc\\passwd", "C:\\x", "/etc/x"})
        EXPECT_FALSE(StaysInside(bad)) << bad;
}

TEST(Files, ListingsAreCaseInsensitiveAlphabetical) {
    TempDir t;
    for (const char* d : {"b", "A", "c", "a2"}) std::filesystem::create_directories(t.path() / d);
    WriteBytes(t.path() / "Z.def", "");
    WriteBytes(t.path() / "y.def", "");
    EXPECT_EQ(ListFolders(t.programDir()), (V{"A", "a2", "b", "c"}));
    // Plain byte order would put "Z.def" first, since capitals come before small letters there.
    EXPECT_EQ(ListFiles(t.programDir()), (V{"y.def", "Z.def"}));
    // A missing folder gives an empty list and no error.
    EXPECT_EQ(ListFolders(t.programDir() + "missing"), V{});
}

// Inside a resolution scope, lookups come from one listing per folder: they must answer as
// the file system does, and see the program's own writes at once.
TEST(Files, ScopedLookupsAnswerAsTheFileSystemAndSeeOwnWrites) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    TempDir t;
    namespace fs = std::filesystem;
    // Two names that differ only in letter case need a file system that tells them apart. They
    // make "Select.Def" ambiguous, and the scoped lookup must settle on the same file as the plain
    // one.
    WriteBytes(t.path() / "Mugen" / "Data" / "select.def", "x");
    WriteBytes(t.path() / "Mugen" / "Data" / "SELECT.DEF", "y");
    WriteBytes(t.path() / "Mugen" / "chars" / "Andr\xC3\xA9" / "a.def", "z");
    fs::create_directories(t.path() / "Mugen" / "empty");
    fs::create_symlink(t.path() / "Mugen" / "Data" / "select.def", t.path() / "Mugen" / "link.def");
    fs::create_symlink(t.path() / "Mugen" / "chars", t.path() / "Mugen" / "LinkedChars");
    fs::create_symlink(t.path() / "Mugen" / "gone", t.path() / "Mugen" / "dangling.def");
    const std::string m = t.programDir() + "mugen\\";
    // Covers exact and differing case, missing names at two depths, links to a file and to a
    // folder, a link whose target does not exist, a trailing separator and the folder itself.
    const V paths = {"data\\select.def",
                     "DATA\\Select.Def",
                     "data\\SELECT.DEF",
                     "data",
                     "data\\missing.def",
                     "missing\\x.def",
                     "chars\\ANDR\xE9\\A.DEF",
                     "link.def",
                     "LINKEDCHARS\\andr\xE9\\a.def",
                     "linkedchars",
                     "dangling.def",
                     "empty",
                     "EMPTY\\",
                     ""};
    struct Answer {
        std::string host;
        bool file, folder;
        bool operator==(const Answer&) const = default;
    };
    auto ask = [&](const std::string& rel) {
        return Answer{HostPath(m + rel), FileExists(m + rel), FolderExists(m + rel)};
    };
    std::vector<Answer> plain;
    // Must run before the scope opens, because these answers from the file system are the
    // reference for the scoped ones.
    for (const std::string& rel : paths) plain.push_back(ask(rel));
    V plainFolders = ListFolders(m), plainFiles = ListFiles(m);
    {
        ResolutionScope scope;
        // The first round can fill the listings and the second is answered with them already
        // there, so both states are compared with the reference.
        for (int round = 0; round < 2; ++round)
            for (size_t i = 0; i < paths.size(); ++i)
                EXPECT_EQ(ask(paths[i]), plain[i]) << paths[i];
        EXPECT_EQ(ListFolders(m), plainFolders);
        EXPECT_EQ(ListFiles(m), plainFiles);

        // Asking before the write matters: the scope has now learnt that the name is absent, and
        // the write has to make it forget that.
        EXPECT_FALSE(FileExists(m + "data\\new.def"));
        ConfinedFolder(m).writeFile("data\\new.def", "n");
        EXPECT_TRUE(FileExists(m + "DATA\\NEW.DEF"));
        EXPECT_EQ(ListFiles(m + "data"), (V{"new.def", "SELECT.DEF", "select.def"}));
    }
    EXPECT_TRUE(FileExists(m + "data\\new.def"));
}

// A write below the engine folder forgets only what it can have changed: the folders
// above it are not listed again for the next lookup, yet every change the write made, in
// the folder written in or reached through a link inside, is seen at once.
TEST(Files, ScopedWritesKeepWhatWasLearntAboveTheFolder) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    TempDir t;
    namespace fs = std::filesystem;
    WriteBytes(t.path() / "Games" / "Mugen" / "data" / "select.def", "x");
    fs::create_symlink(t.path() / "Games" / "Mugen" / "data",
                       t.path() / "Games" / "Mugen" / "Linked");
    std::string top = t.programDir();
    // The hook is given folders without a trailing backslash, so it is removed here for the name
    // to match a key of the map.
    top.pop_back();
    std::map<std::string, int> listed;  // by folder, program form
    // Used as a counter: returning false lets the listing go ahead. Upper-casing the key counts
    // different spellings of one folder together.
    SetListingFailureHook([&](const std::string& folder) {
        ++listed[UpperCase(folder)];
        return false;
    });
    // Upper-cased as the settings file keeps it: each folder on the way is listed to match.
    const std::string m = UpperCase(t.programDir()) + "GAMES\\MUGEN\\";
    {
        ResolutionScope scope;
        // These three lookups fill the scope, with two absent names among them, before anything is
        // written.
        ASSERT_TRUE(FileExists(m + "DATA\\SELECT.DEF"));
        EXPECT_FALSE(FileExists(m + "DATA\\NEW.DEF"));
        EXPECT_FALSE(FolderExists(m + "CHARS\\KFM"));
        const std::map<std::string, int> before = listed;
        // Three lookups passed through the top folder, yet it was listed once.
        ASSERT_EQ(before.at(UpperCase(top)), 1);

        ConfinedFolder engine(m);
        engine.writeFile("data\\new.def", "n");
        engine.makeFolder("chars\\kfm");
        // The file is named through the link but lands in "data", so what was learnt about "data"
        // must be forgotten as well as what was learnt under the link's own name.
        engine.writeFile("linked\\through.def", "t");
        engine.replaceFile("data\\select.def", "y");

        EXPECT_TRUE(FileExists(m + "DATA\\NEW.DEF"));
        EXPECT_TRUE(FolderExists(m + "CHARS\\KFM"));
        EXPECT_TRUE(FileExists(m + "DATA\\THROUGH.DEF"));
        EXPECT_EQ(HostPath(m + "DATA\\THROUGH.DEF"),
                  (t.path() / "Games" / "Mugen" / "data" / "through.def").string());
        EXPECT_EQ(ListFiles(m + "data"), (V{"new.def", "select.def", "through.def"}));
        EXPECT_EQ(ReadFile(m + "DATA\\SELECT.DEF"), "y");
        // The path in m ends in a backslash, so its length minus one is that of the engine
        // folder's own name. Shorter names belong to the folders above it, and only their counts
        // must stay unchanged; the engine folder and those below may be listed again after the
        // writes.
        for (const auto& [folder, times] : before)
            if (folder.size() < UpperCase(m).size() - 1) {
                EXPECT_EQ(listed[folder], times) << folder << " listed again";
            }
    }
    // The hook refers to the local map, so it has to be removed before that map goes away.
    SetListingFailureHook(nullptr);
}

TEST(Collate, IgnoresCaseAndAccentsFirst) {
    V items = {"zeta", W("Élan"), "alpha", "Beta", "elan", "ALPHA"};
    CollateSort(items);
    // "Élan" precedes "elan" in the input but follows it here, so words with the same base letters
    // are still ordered by their finer differences. By bytes, "Beta" would come ahead of "alpha"
    // and "Élan" after "zeta".
    EXPECT_EQ(items, (V{"alpha", "ALPHA", "Beta", "elan", W("Élan"), "zeta"}));
}

TEST(Collate, OrderIsTheStableOrderOfTheComparison) {
    // Prefixes, case, accents, punctuation against letters, control and high bytes, repeats.
    V texts = {"",
               "a",
               "A",
               "ab",
               "aB",
               "a b",
               "a\x01",
               "a\x7F",
               "\xE9",
               "\xC9",
               "e",
               "E",
               "\xE9"
               "a",
               "ea",
               "z",
               "1",
               "|",
               "kfm",
               "KFM",
               "kfm\\a",
               "kfm|",
               "\xFF",
               "\x80",
               std::string("a\0b", 3),
               "kfm",
               "A",
               "\xE9"};
    for (unsigned seed = 0; seed < 20; ++seed) {
        std::mt19937 shuffle(seed);
        // The list is not reset between rounds, so each order builds on the one before. Repeating
        // a failure reported for seed 7 takes the shuffles for seeds 0 to 6 first.
        std::shuffle(texts.begin(), texts.end(), shuffle);
        V expected = texts;
        std::stable_sort(expected.begin(), expected.end(), CollateLess);
        V got;
        // CollateOrder returns positions in the input and leaves texts as it was, so the strings
        // are fetched through the indices.
        for (size_t i : CollateOrder(texts)) got.push_back(texts[i]);
        EXPECT_EQ(got, expected) << seed;
    }
}

TEST(Encoding, ExactConversionOnlyWhenEveryCharacterFits) {
    EXPECT_EQ(Utf8ToCp1252Exact("abc"), std::optional<std::string>("abc"));
    EXPECT_EQ(Utf8ToCp1252Exact("vid\xC3\xA9o \xE2\x82\xAC"),
              std::optional<std::string>("vid\xE9o \x80"));
    // One character that does not fit makes the whole conversion fail, so no partly converted name
    // comes back.
    EXPECT_EQ(Utf8ToCp1252Exact("\xE6\x97\xA5"), std::nullopt);
    EXPECT_EQ(Utf8ToCp1252Exact("Andr\xE9"), std::nullopt);  // not UTF-8: Latin-1 bytes
}

TEST(Encoding, RoundTripsWindows1252) {
    std::string bytes = "Cen\xE1rios \x80 \x93q\x94";
    EXPECT_EQ(Cp1252ToUtf8(bytes), "Cenários € “q”");
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(bytes)), bytes);
    // The lossy conversion puts one "?" for the character, not one for each of its three UTF-8
    // bytes. A name converted this way could not be turned back into the one on disk.
    EXPECT_EQ(Utf8ToCp1252("日"), "?");
}

TEST(TextDocument, GivesBackEveryByteAndAgreesWithTheReader) {
    const std::string cases[] = {
        "",
        "a",
        "a\r\nb\r\n",
        "\xEF\xBB\xBF[Options]\nLife = 100 ; note\r\n\r\nlast",
        "a\rb\n\rc\r\n\n",
        "x = 1\r\n\x1Agarbage\r\nafter",
        "\t tabs \t\r\n;comment\r\n",
        "\xEF\xBB\xBF",
    };
    for (const std::string& bytes : cases) {
        TextDocument doc = ParseDocument(bytes);
        // For this to hold, the document has to remember the line end of each line, the byte order
        // mark and whatever follows the Ctrl-Z mark.
        EXPECT_EQ(SerializeDocument(doc), bytes) << bytes;
        std::vector<std::string> raw = SplitLines(bytes);
        // Stops the test on a mismatch, because the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(raw.size(), doc.lines.size()) << bytes;
        for (size_t i = 0; i < raw.size(); ++i) EXPECT_EQ(raw[i], doc.lines[i].text) << bytes;
        std::vector<size_t> seen;
        size_t index = 0;
        ReaderSettings settings;
        // Keeps blank and comment lines for any tag; if they were dropped, the recorded indices
        // would have gaps.
        settings.keepBlank = [](const std::string&) { return true; };
        // The reader writes the current line's number through this pointer before it calls the
        // parser, which reads it there.
        settings.lineIndex = &index;
        settings.parser = [&](const std::string&, const std::string&) { seen.push_back(index); };
        ReadEngineText(bytes, settings);
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i) << bytes;
    }
}

TEST(TextDocument, NewLinesTakeTheFilesLineEnd) {
    TextDocument doc = ParseDocument("a\nb");
    // Position 2 is just past the last line, so this appends. The old last line "b" had no line
    // end and receives "\n" as well, or "c" would run on from it.
    doc.InsertLine(2, "c");
    EXPECT_EQ(SerializeDocument(doc), "a\nb\nc\n");
    doc.EraseLines(2, 1);
    // Erasing "c" does not take back the line end that "b" received.
    EXPECT_EQ(SerializeDocument(doc), "a\nb\n");
    TextDocument unended = ParseDocument("a\r\nb");
    unended.EraseLines(1, 1);
    // The text did not end in a line end, and that is kept: "a" becomes the last line and loses
    // its "\r\n".
    EXPECT_EQ(SerializeDocument(unended), "a");
    TextDocument empty = ParseDocument("");
    empty.InsertLine(0, "[Options]");
    // With no line to copy an ending from, "\r\n" is used.
    EXPECT_EQ(SerializeDocument(empty), "[Options]\r\n");
}
