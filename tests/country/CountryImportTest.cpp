// Loading the country file at start in a temporary working folder: the delivered file
// replacing the own copy, the own special calls carried across, every failure box, the
// fallback to the old copy, and storing a special call by hand.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "TestLog.h"
#include "country/CountryData.h"
#include "country/CountryImport.h"
#include "country/DeliveredCountryFile.h"
#include "country/ResolveCall.h"

namespace orvane {
namespace {

std::string Text(const std::string& path) {
    auto b = ReadAll(path);
    return std::string(b.begin(), b.end());
}
void Put(const std::string& path, const std::string& text) { WriteAll(path, {text.begin(), text.end()}); }

// Two versions of a delivered file; the newer one lost Zimbabwe and the special call DL0AA,
// and moved XE1X.
const std::string kBlocks =
    "DA-DR\r\n : DL EU 14 28 5150 1000 230\r\nGermany\r\n\r\nF\r\n : F EU 14 27 4670 -250 227\r\nFrance\r\n\r\n"
    "XA-XI\r\n : XE NA 6 10 2300 -10200 50\r\nMexico\r\n\r\n";
const std::string kZimbabwe = "Z2\r\n : Z2 AF 38 53 -1800 3100 452\r\nZimbabwe\r\n\r\n"
                               " : DJ EU 14 28 5150 1000 230\r\nOld name of Germany\r\n\r\n";
const std::string kV100 =
    "=Version 1.00\r\n" + kBlocks + kZimbabwe + "=T\r\nDJ DL\r\n=S\r\nDL0AA           F\r\nXE1X            XE";
const std::string kV101 = "=Version 1.01\r\n" + kBlocks + "=T\r\nDJ DL\r\n=S\r\nXE1X            DL\r\n";
// The station's copy of 1.00 with calls the user stored: one with an old prefix, one of an
// entity the new file lacks.
const std::string kOwn100 = kV100 + "\r\nDF9ZZ           F\r\nDK5XX           DJ\r\nZZ1ZZ           Z2";

class CountryImport : public ::testing::Test {
protected:
    TestLog t;
    CountryData data{t.files, t.messages, t.startup, t.progress, t.dir.path()};
    std::vector<std::string> lines(int level) {
        std::vector<std::string> out;
        for (const StartupLine& l : t.startup.lines())
            if (l.level == level) out.push_back(l.text);
        return out;
    }
    bool has(const std::string& line) {
        for (const StartupLine& l : t.startup.lines())
            if (l.text == line) return true;
        return false;
    }
};

TEST_F(CountryImport, FirstStartCopiesTheDeliveredFile) {
    Put(t.dir / "country.txt", kV100);  // any case
    ASSERT_TRUE(ImportCountryFile(data));
    EXPECT_EQ(Text(t.dir / "CNTY_OWN.TXT"), kV100);
    EXPECT_FALSE(std::filesystem::exists(t.dir / "CNTY_OLD.TXT"));
    EXPECT_FALSE(std::filesystem::exists(t.dir / "CNTY_OWN.OR~"));
    EXPECT_TRUE(has("New country file version 1.00 copied."));
    EXPECT_EQ(data.tables()->entryCount(), 5);
    EXPECT_EQ(data.currentFile(), "CNTY_OWN.TXT");
    EXPECT_TRUE(t.messages.asked.empty());
}

TEST_F(CountryImport, SameVersionIsNotCopied) {
    Put(t.dir / "COUNTRY.TXT", kV100);
    Put(t.dir / "CNTY_OWN.TXT", kOwn100);
    ASSERT_TRUE(ImportCountryFile(data));
    EXPECT_EQ(Text(t.dir / "CNTY_OWN.TXT"), kOwn100);
    EXPECT_EQ(data.tables()->specialCalls.size(), 5u);
    EXPECT_FALSE(has("New country file version 1.00 copied."));
}

TEST_F(CountryImport, NewerVersionCarriesTheOwnSpecialCallsAcross) {
    Put(t.dir / "COUNTRY.TXT", kV101);
    Put(t.dir / "CNTY_OWN.TXT", kOwn100);
    Put(t.dir / "CNTY_OLD.TXT", "older still");
    ASSERT_TRUE(ImportCountryFile(data));
    EXPECT_EQ(Text(t.dir / "CNTY_OLD.TXT"), kOwn100);
    // Appended exactly: a line break, the call in 16 characters, the prefix; no final break.
    EXPECT_EQ(Text(t.dir / "CNTY_OWN.TXT"),
              kV101 + "\r\nDL0AA           F\r\nDF9ZZ           F\r\nDK5XX           DL");
    EXPECT_EQ(lines(2), (std::vector<std::string>{"XE1X: Country XE different.",
                                                  "Country Z2 unknown. Special call ZZ1ZZ skipped."}));
    EXPECT_TRUE(has("New country file version 1.01 copied."));
    EXPECT_TRUE(has("Recovering own special calls."));
    EXPECT_TRUE(has("3 own special calls copied."));
    auto tables = data.tables();
    EXPECT_EQ(tables->specialCalls.size(), 4u);
    EXPECT_EQ(tables->entry(tables->specialCalls[3].entry).prefix, "DL");
    EXPECT_EQ(tables->entry(tables->specialCalls[0].entry).prefix, "DL");  // XE1X keeps the new file's entity

    // The next start finds nothing newer and keeps everything.
    CountryData again(t.files, t.messages, t.startup, t.progress, t.dir.path());
    ASSERT_TRUE(ImportCountryFile(again));
    EXPECT_EQ(again.tables()->specialCalls.size(), 4u);
}

TEST_F(CountryImport, FailedCopyLosesNoOwnSpecialCall) {
    Put(t.dir / "COUNTRY.TXT", kV101);
    Put(t.dir / "CNTY_OWN.TXT", kOwn100);
    t.files.failPath(FaultyFiles::Op::Open, "CNTY_OWN.OR~", ENOSPC);
    EXPECT_FALSE(ImportCountryFile(data));
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].text,
              "Creation of file " + t.dir.path() + "CNTY_OWN.TXT failed\r\nProgram start aborted.");
    EXPECT_EQ(t.messages.asked[0].buttons, Buttons::AbortOnly);
    // The own copy is back in its place.
    EXPECT_EQ(Text(t.dir / "CNTY_OWN.TXT"), kOwn100);

    t.files.reset();
    CountryData again(t.files, t.messages, t.startup, t.progress, t.dir.path());
    ASSERT_TRUE(ImportCountryFile(again));
    EXPECT_NE(again.tables()->findSpecialCall("DF9ZZ"), 0);
}

TEST_F(CountryImport, OldCopyWithoutOwnCopyIsCarriedOverNotDeleted) {
    // An upgrade stopped between the rename and the copy.
    Put(t.dir / "COUNTRY.TXT", kV101);
    Put(t.dir / "CNTY_OLD.TXT", kOwn100);
    ASSERT_TRUE(ImportCountryFile(data));
    EXPECT_EQ(Text(t.dir / "CNTY_OLD.TXT"), kOwn100);
    EXPECT_NE(data.tables()->findSpecialCall("DF9ZZ"), 0);
    EXPECT_NE(Text(t.dir / "CNTY_OWN.TXT").find("DF9ZZ"), std::string::npos);
}

TEST_F(CountryImport, FailedRenameAsksAbortOrIgnore) {
    Put(t.dir / "COUNTRY.TXT", kV101);
    Put(t.dir / "CNTY_OWN.TXT", kOwn100);
    t.files.failPath(FaultyFiles::Op::Rename, "CNTY_OWN.TXT", EIO);
    t.messages.answers = {Answer::Ignore};
    ASSERT_TRUE(ImportCountryFile(data));  // with the existing copy
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"Renaming of file " + t.dir.path() +
                                                           "CNTY_OWN.TXT failed\r\nImport of new Country file failed."});
    EXPECT_EQ(t.messages.asked[0].buttons, Buttons::AbortIgnore);
    EXPECT_EQ(data.tables()->versionText, "1.00");

    t.messages.clear();
    t.messages.answers = {Answer::Abort};
    CountryData again(t.files, t.messages, t.startup, t.progress, t.dir.path());
    EXPECT_FALSE(ImportCountryFile(again));
}

TEST_F(CountryImport, MissingFileAndFallbackToTheOldCopy) {
    EXPECT_FALSE(ImportCountryFile(data));
    ASSERT_EQ(t.messages.asked.size(), 1u);
    EXPECT_EQ(t.messages.asked[0].text, "Missing file CNTY_OWN.TXT\r\nUnpack ALL files from Orvane.zip !");
    EXPECT_EQ(t.messages.asked[0].buttons, Buttons::AbortOnly);

    t.messages.clear();
    Put(t.dir / "CNTY_OWN.TXT", "=Version 1.02\r\nDAA-DR\r\n");
    Put(t.dir / "CNTY_OLD.TXT", kOwn100);
    t.messages.answers = {Answer::Abort, Answer::Yes};
    CountryData again(t.files, t.messages, t.startup, t.progress, t.dir.path());
    ASSERT_TRUE(ImportCountryFile(again));
    EXPECT_EQ(t.messages.texts(), (std::vector<std::string>{"Edit file and try again.",
                                                            "File CNTY_OLD.TXT found.\r\nTry to load this file?"}));
    EXPECT_EQ(t.messages.asked[1].buttons, Buttons::YesAbort);
    EXPECT_EQ(again.currentFile(), "CNTY_OLD.TXT");
    EXPECT_EQ(again.tables()->versionText, "1.00");
}

// A delivered file that does not load is refused before anything is renamed: the start goes on
// with the own copy and its calls, the error lines say why, and the next good file carries
// the calls across as usual (good, bad, good).
TEST_F(CountryImport, UpdateChainGoodBadGoodKeepsTheOwnSpecialCalls) {
    Put(t.dir / "CNTY_OWN.TXT", kOwn100);
    struct Bad {
        const char* name;
        std::string text;
        std::vector<std::string> errors;
    } const bads[] = {
        {"cut inside an entity line", "=Version 1.01\r\nDA-DR\r\n : DL EU 14/", {" Error in line 3.", " Wrong CQ zone."}},
        {"cut behind a name line", "=Version 1.01\r\nDA-DR\r\n : DL EU 14 28 5150 1000 230\r\nGermany",
         {"Warning: Last country block not closed by an empty line."}},
        {"cut inside its comment head", "=Version 1.01 of the count", {" No country found in file."}},
        {"comment head only", "=Version 1.01\r\n= comment\r\n=S\r\n", {" No country found in file."}},
    };
    for (const Bad& bad : bads) {
        SCOPED_TRACE(bad.name);
        StartupLines startup;
        t.messages.clear();
        Put(t.dir / "COUNTRY.TXT", bad.text);
        CountryData d(t.files, t.messages, startup, t.progress, t.dir.path());
        ASSERT_TRUE(ImportCountryFile(d));
        std::vector<std::string> expected{"New country file COUNTRY.TXT version 1.01 refused, CNTY_OWN.TXT kept."};
        expected.insert(expected.end(), bad.errors.begin(), bad.errors.end());
        std::vector<std::string> errors;
        for (const StartupLine& l : startup.lines())
            if (l.level > 0) errors.push_back(l.text);
        EXPECT_EQ(errors, expected);
        EXPECT_TRUE(t.messages.asked.empty());  // no "Edit file" box for a file the user did not edit
        EXPECT_EQ(Text(t.dir / "CNTY_OWN.TXT"), kOwn100);
        EXPECT_FALSE(std::filesystem::exists(t.dir / "CNTY_OLD.TXT"));
        EXPECT_EQ(d.tables()->versionText, "1.00");
        EXPECT_NE(d.tables()->findSpecialCall("DF9ZZ"), 0);
    }
    Put(t.dir / "COUNTRY.TXT", kV101);
    CountryData d(t.files, t.messages, t.startup, t.progress, t.dir.path());
    ASSERT_TRUE(ImportCountryFile(d));
    EXPECT_EQ(d.tables()->versionText, "1.01");
    EXPECT_NE(d.tables()->findSpecialCall("DF9ZZ"), 0);
    EXPECT_NE(d.tables()->findSpecialCall("DK5XX"), 0);
}

// The own copy is broken and the user works on the old copy, storing a call there. The next
// update must not delete that call with the old copy: it joins the own copy first and is
// carried into the new one.
TEST_F(CountryImport, CallsStoredInTheOldCopyAfterAFallbackSurviveTheNextUpdate) {
    Put(t.dir / "CNTY_OWN.TXT", "=Version 1.00\r\nDAA-DR\r\n");
    Put(t.dir / "CNTY_OLD.TXT", kOwn100);
    t.messages.answers = {Answer::Abort, Answer::Yes};
    ASSERT_TRUE(ImportCountryFile(data));
    ASSERT_EQ(data.currentFile(), "CNTY_OLD.TXT");
    t.messages.clear();
    t.messages.answers = {Answer::Yes};
    data.StoreSpecialCall("EA8/DL1XX", data.tables()->FindEntryByPrefix("F"));
    EXPECT_NE(Text(t.dir / "CNTY_OLD.TXT").find("EA8/DL1XX"), std::string::npos);

    t.messages.clear();
    Put(t.dir / "COUNTRY.TXT", kV101);
    CountryData next(t.files, t.messages, t.startup, t.progress, t.dir.path());
    ASSERT_TRUE(ImportCountryFile(next));
    EXPECT_TRUE(has("6 special calls of CNTY_OLD.TXT kept in CNTY_OWN.TXT."));
    for (const char* call : {"EA8/DL1XX", "DF9ZZ", "DK5XX"}) EXPECT_NE(next.tables()->findSpecialCall(call), 0) << call;
    CountryResult r;
    ResolveCall(*next.tables(), "EA8/DL1XX", "", r, 0, nullptr);
    EXPECT_EQ(r.prefix, "F");
    // The broken copy, now the old one, holds them too: one more update keeps them as well.
    EXPECT_NE(Text(t.dir / "CNTY_OLD.TXT").find("EA8/DL1XX"), std::string::npos);
}

// Special calls appended to a file that ends in another section go behind a new "=S" line,
// both when the user stores one and when an update carries them across.
TEST_F(CountryImport, StoredSpecialCallsAlwaysLandInTheSpecialCallsSection) {
    const std::string endsInTranslations = "=Version 1.00\r\n" + kBlocks + "=S\r\nXE1X            XE\r\n=T\r\nDJ DL\r\n";
    const std::string endsInWae = "=Version 1.02\r\n" + kBlocks + "=E\r\nDL0WAE          DL";
    Put(t.dir / "CNTY_OWN.TXT", endsInTranslations);
    ASSERT_TRUE(ImportCountryFile(data));
    t.messages.answers = {Answer::Yes, Answer::Yes};
    data.StoreSpecialCall("DL1ABC", data.tables()->FindEntryByPrefix("F"));
    data.StoreSpecialCall("DL2ABC", data.tables()->FindEntryByPrefix("F"));
    EXPECT_EQ(Text(t.dir / "CNTY_OWN.TXT"), endsInTranslations + "\r\n=S\r\nDL1ABC          F\r\nDL2ABC          F");

    Put(t.dir / "COUNTRY.TXT", endsInWae);
    CountryData next(t.files, t.messages, t.startup, t.progress, t.dir.path());
    ASSERT_TRUE(ImportCountryFile(next));
    EXPECT_EQ(Text(t.dir / "CNTY_OWN.TXT"),
              endsInWae + "\r\n=S\r\nXE1X            XE\r\nDL1ABC          F\r\nDL2ABC          F");
    auto tables = next.tables();
    EXPECT_EQ(tables->waeList.size(), 1u);
    EXPECT_EQ(tables->specialCalls.size(), 3u);
    // The translation lines of the old copy are not read as special calls.
    EXPECT_EQ(tables->findSpecialCall("DJ"), 0);
}

TEST_F(CountryImport, StoreSpecialCallAsksAppendsAndKeeps) {
    Put(t.dir / "CNTY_OWN.TXT", kV100);
    ASSERT_TRUE(ImportCountryFile(data));
    int stored = 0;
    data.onSpecialCallStored = [&] { ++stored; };
    int f = data.tables()->FindEntryByPrefix("F");

    t.messages.answers = {Answer::No};
    data.StoreSpecialCall("dl1abc/p", f);
    EXPECT_EQ(t.messages.texts(), std::vector<std::string>{"Store call DL1ABC/P as special entry for country F ?"});
    EXPECT_EQ(data.tables()->findSpecialCall("DL1ABC/P"), 0);

    data.StoreSpecialCall("DL1ABC/P", f);
    EXPECT_EQ(Text(t.dir / "CNTY_OWN.TXT"), kV100 + "\r\nDL1ABC/P        F");
    EXPECT_EQ(stored, 1);
    CountryResult r;
    ResolveCall(*data.tables(), "DL1ABC/P", "", r, 0, nullptr);
    EXPECT_EQ(r.prefix, "F");

    // Already stored with this entity: nothing is asked.
    t.messages.clear();
    data.StoreSpecialCall("DL1ABC/P", f);
    EXPECT_TRUE(t.messages.asked.empty());

    // The file refuses the line: the box says so, the table keeps the call.
    t.files.failPath(FaultyFiles::Op::Open, "CNTY_OWN.TXT", EIO);
    data.StoreSpecialCall("DL2XYZ", f);
    EXPECT_EQ(t.messages.texts(),
              (std::vector<std::string>{"Store call DL2XYZ as special entry for country F ?",
                                        "Writing file CNTY_OWN.TXT failed! Exit program, check files and try again."}));
    EXPECT_NE(data.tables()->findSpecialCall("DL2XYZ"), 0);
}

TEST_F(CountryImport, StartPlacesTheDeliveredFileWhenMissingOrOlder) {
    std::string program = t.dir / "program";
    std::filesystem::create_directory(program);
    std::string work = t.dir / "work";
    std::filesystem::create_directory(work);
    Put(program + "/COUNTRY.TXT", kV101);
    InstallDeliveredCountryFile(t.files, t.startup, program, work);
    EXPECT_EQ(Text(work + "/COUNTRY.TXT"), kV101);
    Put(work + "/country.txt", kV100);
    std::filesystem::remove(work + "/COUNTRY.TXT");
    InstallDeliveredCountryFile(t.files, t.startup, program, work);
    EXPECT_EQ(Text(work + "/country.txt"), kV101);  // the user's file name is kept
    Put(work + "/country.txt", "=Version 9.00\r\n");
    InstallDeliveredCountryFile(t.files, t.startup, program, work);
    EXPECT_EQ(Text(work + "/country.txt"), "=Version 9.00\r\n");  // a newer one stays

    // A newer program file that does not load is not placed over the working folder's one.
    Put(work + "/country.txt", kV100);
    Put(program + "/COUNTRY.TXT", "=Version 1.05\r\nDA-DR\r\n : DL EU 14 28 5150 1000 230\r\nGerm");
    StartupLines startup;
    InstallDeliveredCountryFile(t.files, startup, program, work);
    EXPECT_EQ(Text(work + "/country.txt"), kV100);
    ASSERT_EQ(startup.lines().size(), 2u);
    EXPECT_EQ(startup.lines()[0].text,
              "Program's COUNTRY.TXT version 1.05 refused, not copied into the working directory.");
    EXPECT_EQ(startup.lines()[1].text, "Warning: Last country block not closed by an empty line.");
}

}  // namespace
}  // namespace orvane
