/*
 * Reads, checks, writes and migrates the station's settings file and the per-operator section
 * files. LoadSettings reads the exact-size station image, decodes it and repairs it with
 * ValidateStationPart. It then applies the chief's section through ApplyOperatorSection and, when
 * a valid operator name is stored, that operator's own file. SaveSettings writes the byte images
 * ImagesToSave builds and remembers them in savedSettings, which SettingsNeedSaving compares
 * against. The Station's settingsChanged, settingsFrozen and operatorName steer these paths, and
 * SelectOperator, the two imports and UpdateOldSettings change operators or files while the
 * program runs.
 */
#include "app/SettingsFile.h"

#include "app/InterfaceSettings.h"

#include "app/KeyingStation.h"

#include <algorithm>
#include <cmath>

#include "app/ContestHeaderSettings.h"
#include "base/Locator.h"
#include "base/Messages.h"
#include "app/SettingsMessages.h"
#include "base/StartupLog.h"
#include "app/Station.h"
#include "base/TextHelpers.h"
#include "country/CountryData.h"
#include "country/ResolveCall.h"
#include "log/QsoRecord.h"
#include "platform/AtomicCopy.h"
#include "platform/AtomicWrite.h"
#include "platform/Endian.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace orvane {

namespace {

// Missing is kept apart from the errors so that a first start without a file stays silent.
enum class ReadOutcome { Ok, Missing, ReadError, SizeError };

// Reads a whole file of exactly `size` bytes (or at least `size` when longer files are allowed).
ReadOutcome ReadExact(FileSystem& fs, const std::string& path, std::size_t size, bool allowLonger,
                      SettingsBytes& out) {
    auto fd = fs.open(path, FileSystem::Open::Existing);
    if (!fd.ok()) return fd.status.code == IoCode::NotFound ? ReadOutcome::Missing : ReadOutcome::ReadError;
    auto total = fs.size(fd.value);
    // out always ends up `size` bytes long, with zeros where nothing was read.
    out.assign(size, 0);
    auto got = fs.readAt(fd.value, out.data(), size, 0);
    // The file is closed before any result is judged, so no path leaves it open.
    IoStatus closed = fs.close(fd.value);
    if (!total.ok() || !got.ok() || !closed.ok()) return ReadOutcome::ReadError;
    // Read, size and close failures come first as ReadError. After them, a file that is too short
    // is a SizeError, and so is a longer one unless allowLonger is set.
    if (got.value < size || (!allowLonger && total.value != size)) return ReadOutcome::SizeError;
    return ReadOutcome::Ok;
}

// Looks the name up in the working directory without regard to case.
std::string SettingsPath(Station& st) { return ResolveNoCase(st.fs(), st.workingDirectory, kSettingsFileName); }
std::string OperatorPath(Station& st, const std::string& name) {
    return ResolveNoCase(st.fs(), st.workingDirectory, name + ".ST2");
}

// The 15 baud rates the serial port settings offer.
constexpr std::uint32_t kBaudRates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                        19200, 38400, 56000, 57600, 115200, 128000, 256000};

// Offsets into the raw image. Each of the five transceiver slots is 50 bytes, with its model and
// transverter entries at the given offsets inside the slot. The others are absolute offsets
// reached only through `kept`.
constexpr std::size_t kTrxSlotSize = 50;
constexpr std::size_t kTrxModelAt = 5;
constexpr std::size_t kTransverterAt = 6;
constexpr std::size_t kTrxBitSetAt = 93672;
constexpr std::size_t kClusterPortAt = 93819;
// The serial block runs 11 bytes from kClusterSerialAt and ends where kClusterTerminalAt starts.
constexpr std::size_t kClusterSerialAt = 93820;
constexpr std::size_t kClusterTerminalAt = 93831;
constexpr std::size_t kWatchListEntry = 28;

// A directory read from a file must be an absolute POSIX path: one written on Windows
// ("D:\LOG\BACKUP\") means nothing here and is asked for again.
bool UsableStoredDirectory(const std::string& dir) {
    // For example "/home/op/backup/" passes, while "D:\LOG\BACKUP\" and an empty string do not.
    return !dir.empty() && dir.front() == '/' && dir.find('\\') == std::string::npos;
}

std::string GetFirstImportHalf(const SettingsBytes& image) {
    const std::uint8_t* p = image.data() + Img("importTemplate1");
    // Reads straight from the raw bytes, clamped to 120 as GetText would clamp it for the 121-byte
    // field.
    return std::string(reinterpret_cast<const char*>(p + 1), std::min<std::size_t>(p[0], 120));
}

// The load rules on the station part, on its decoded model; `kept` is the file as read.
void ValidateStationPart(Settings& s, const Settings& builtIn) {
    const std::string first = GetFirstImportHalf(s.kept);
    // For example 6.18 gives 618, and 6.08 gives 608, which is below 609 and takes the old-file
    // path.
    const int version = s.majorVersion * 100 + s.minorVersion;
    std::uint8_t* kept = s.kept.data();
    const std::size_t trxSlots = Img("trxSlots");

    // Transceiver slots: a model number above 20 is not one of ours (20, lines only, is); files
    // before 6.09 had two slots with transverter entries of another meaning.
    for (std::size_t n = 0; n < 5; ++n) {
        // Slot n starts 50*n bytes after trxSlots, so slot 4 is at trxSlots + 200.
        std::uint8_t* slot = kept + trxSlots + n * kTrxSlotSize;
        bool take = slot[kTrxModelAt] <= 20;
        if (version < 609) {
            take = take && n < 2;
            if (take) {
                for (std::size_t t = 0; t < 6; ++t) {
                    // Six transverter entries of 5 bytes each, a byte and a 32-bit value, are
                    // reset. Slots 2 to 4 of such a file are zeroed because take is false for
                    // them.
                    slot[kTransverterAt + 5 * t] = 17;
                    WriteLe<std::int32_t>(slot + kTransverterAt + 5 * t + 1, 0);
                }
                // A slot with a model sets bit n+1, so slot 0 sets bit 1 and slot 1 sets bit 2.
                if (slot[kTrxModelAt] != 0) kept[kTrxBitSetAt] |= static_cast<std::uint8_t>(1u << (n + 1));
            }
        }
        // A rejected slot is cleared whole, so no partial entry stays.
        if (!take) std::fill_n(slot, kTrxSlotSize, 0);
    }
    // 3 sets bits 0 and 1 of workedSearch, the value OperatorSection also starts with.
    if (version < 614) s.chief.workedSearch = 3;

    // Port and terminal are replaced together from the built-in image when either is out of range.
    if (kept[kClusterPortAt] >= 16 || kept[kClusterTerminalAt] >= 7) {
        kept[kClusterPortAt] = builtIn.kept[kClusterPortAt];
        kept[kClusterTerminalAt] = builtIn.kept[kClusterTerminalAt];
    }
    // A baud rate outside kBaudRates resets the whole 11-byte serial block, not only the rate.
    const std::uint32_t baud = ReadLe<std::uint32_t>(kept + kClusterSerialAt);
    if (std::find(std::begin(kBaudRates), std::end(kBaudRates), baud) == std::end(kBaudRates))
        std::copy_n(builtIn.kept.begin() + kClusterSerialAt, 11, kept + kClusterSerialAt);

    // A template shorter than 21 characters, an empty one included, gives way to the built-in one.
    if (s.exportTemplate.size() < 21) s.exportTemplate = builtIn.exportTemplate;
    // The second half of the import template belongs to the first: without it, it is dropped.
    if (first.size() < 21) s.importTemplate = builtIn.importTemplate;

    // Port 0 becomes 23, the value the Settings model starts with.
    for (std::uint16_t& port : s.telnetPorts)
        if (port == 0) port = 23;
    // Only zero entries take the fallback, and any other stored frequency stays.
    for (std::size_t c = 0; c < s.lastFrequency.hz.size(); ++c)
        for (std::size_t b = 0; b < s.lastFrequency.hz[c].size(); ++b)
            if (s.lastFrequency.hz[c][b] == 0) s.lastFrequency.hz[c][b] = FallbackFrequency(static_cast<int>(b));
    // Five transceiver slots exist, and the main window selects "&1" to "&5".
    if (s.activeTrx == 0 || s.activeTrx > 5) s.activeTrx = 1;

    // Clearing the directory, rather than setting a default, is what makes it be asked for again.
    if (!UsableStoredDirectory(s.backupDirectory)) s.backupDirectory.clear();
    // The export directory instead falls back to the built-in "EXPORT/".
    if (s.exportDirectory.find('\\') != std::string::npos || s.exportDirectory.empty())
        s.exportDirectory = builtIn.exportDirectory;
}

void KeepAside(Station& st, const std::string& path) {
    // The rejected file is copied, not moved, to kRejectedSettingsName, and the warning appears
    // only when that copy succeeded.
    if (CopyFileAtomic(st.fs(), path, JoinPath(st.workingDirectory, kRejectedSettingsName)).ok())
        st.startup().add(StartupLevel::Warning, std::string(setmsg::kSettingsKeptAside));
}

}  // namespace

bool ValidOperatorName(std::string_view name) {
    // Only 1 to 8 upper-case letters, digits, '-' and '_' pass, so "abc" is refused while "ABC"
    // passes; callers upper-case the name first.
    if (name.empty() || name.size() > 8) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    // "ORVANE" is refused so that the station's own ORVANE.ST2 is never taken for an operator
    // file.
    return name != "ORVANE";
}

std::vector<std::string> ListOperators(FileSystem& fs, const std::string& dir) {
    std::vector<std::string> names;
    for (const std::string& file : fs.list(dir)) {
        const std::string upper = UpperName(file);
        // Names compare in upper case, so "dl1abc.st2" counts as operator DL1ABC.
        if (upper.size() < 5 || upper.compare(upper.size() - 4, 4, ".ST2") != 0) continue;
        std::string stem = upper.substr(0, upper.size() - 4);
        // A directory named like an operator file is skipped.
        if (!ValidOperatorName(stem) || fs.info(JoinPath(dir, file)).isDirectory) continue;
        names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    // Sorting and then removing neighbours drops names that differed only in case, such as abc.st2
    // beside ABC.ST2.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool LoadSettings(Station& st) {
    const std::string path = SettingsPath(st);
    SettingsBytes bytes;
    switch (ReadExact(st.fs(), path, kSettingsImageSize, false, bytes)) {
        // No file means a first start: false is returned without a message.
        case ReadOutcome::Missing: return false;
        case ReadOutcome::ReadError:
            st.messages().error(setmsg::kReadError);
            // A file that is present but unreadable or of the wrong size is copied aside before
            // false is returned.
            KeepAside(st, path);
            return false;
        case ReadOutcome::SizeError:
            st.messages().error(setmsg::kSizeError);
            KeepAside(st, path);
            return false;
        case ReadOutcome::Ok: break;
    }
    const Settings builtIn = DefaultSettings();
    Settings s = DecodeSettings(bytes.data());
    // Repairs run on the decoded model and its raw `kept` bytes before anything reaches the
    // Station.
    ValidateStationPart(s, builtIn);
    st.settings = s;

    // The chief's section is applied first with atStart true, which bounds band and mode instead
    // of keeping the current ones.
    ApplyOperatorSection(st, s.chief, true);
    // settings.chief takes the section as decoded, not the repaired copy ApplyOperatorSection
    // stored in operatorSection.
    st.settings.chief = s.chief;
    st.operatorName.clear();
    // A stored operator name is upper-cased and checked. A bad name, or a file that fails to load,
    // leaves the chief's section in force and operatorName empty.
    if (!s.operatorName.empty()) {
        const std::string name = UpperText(s.operatorName);
        if (!ValidOperatorName(name)) {
            st.messages().error(setmsg::BadOperatorName(s.operatorName));
        } else if (LoadOperatorFile(st, name, true)) {
            st.operatorName = name;
        }
    }
    // The state after loading becomes the reference, so SettingsNeedSaving reports false until
    // something changes.
    MarkSettingsSaved(st);
    return true;
}

void OwnPositionFrom(Station& st, const OperatorSection& s) {
    double lon = s.country.longitude, lat = s.country.latitude;
    // The country's coordinates are the fallback. A non-empty locator is converted over them, and
    // its success flag is ignored.
    if (!s.ownLocator.empty()) (void)LocatorToPosition(s.ownLocator, lon, lat);
    st.ownLongitude = lon;
    st.ownLatitude = lat;
}

void ApplyOperatorSection(Station& st, const OperatorSection& in, bool atStart) {
    const OperatorSection builtIn = DefaultOperatorSection();
    OperatorSection s = in;
    // The keyer's weight byte keeps its low four bits and never starts below 3 in the high ones.
    if ((s.keyer[2] >> 4) < 2) s.keyer[2] |= 0x30;
    OwnPositionFrom(st, s);
    for (std::size_t i = 0; i < s.scale.size(); ++i)
        if (!(s.scale[i] >= 1.0f)) s.scale[i] = st.operatorSection.scale[i] >= 1.0f ? st.operatorSection.scale[i] : 1.0f;
    // For example 2 rows become 4 and 200 rows become 100.
    s.workedRows = std::clamp<std::uint8_t>(s.workedRows, 4, 100);
    // At start an out-of-range band (over 17) or mode (over 18) becomes 0. On an operator switch
    // the current band and mode are kept, whatever the loaded section holds.
    if (atStart) {
        if (s.qsoBand > 17) s.qsoBand = 0;
        if (s.qsoMode > 18) s.qsoMode = 0;
    } else {
        s.qsoBand = st.operatorSection.qsoBand;
        s.qsoMode = st.operatorSection.qsoMode;
    }
    for (std::size_t i = 0; i < kQtcTextCount; ++i) {
        // Empty texts take the built-in ones, several of which are empty too.
        if (s.qtcSend[i].empty()) s.qtcSend[i] = builtIn.qtcSend[i];
        if (s.qtcReceive[i].empty()) s.qtcReceive[i] = builtIn.qtcReceive[i];
    }
    st.operatorSection = s;
    st.ownCall = s.ownCall;
    // The contest transmitter and the auto-change flag are copied out of the section's contest
    // header, and BuildOperatorSection writes them back.
    st.contestTxId = ContestHeaderOf(s).txId;
    st.contestAutoChangeTrx = ContestHeaderOf(s).autoChangeTrx;
    // The keyer takes the new sending byte when it runs; none runs before the start-up started it.
    ResolveOwnCountry(st);
}

OperatorSection BuildOperatorSection(const Station& st) {
    // Works as the reverse of ApplyOperatorSection for saving: it takes operatorSection and adds
    // the Station's own call and contest values.
    OperatorSection s = st.operatorSection;
    s.ownCall = st.ownCall;
    // The contest windows' transmitter and "Auto Change TRX 1/2" are kept with the contest
    // header values.
    StoredContestHeader contest = ContestHeaderOf(s);
    // The header is rewritten only when a value differs, so an unchanged section keeps its bytes;
    // txId is stored as 1, or else as 0.
    if (contest.txId != st.contestTxId || contest.autoChangeTrx != st.contestAutoChangeTrx) {
        contest.txId = st.contestTxId == 1 ? 1 : 0;
        contest.autoChangeTrx = st.contestAutoChangeTrx;
        StoreContestHeader(s, contest);
    }
    return s;
}

void ResolveOwnCountry(Station& st) {
    // Returns at once when no country data is loaded, and the area digit is then left as it is.
    if (!st.countryData || !st.countryData->loaded()) return;
    const OperatorSection& own = st.operatorSection;
    st.countryData->setOwnStation(st.ownCall, own.ownLocator, own.country.prefix);
    char& digit = st.operatorSection.country.areaDigit;
    // A digit that is already set is kept, so a call is resolved only once. SetOwnCall clears the
    // digit to force a new lookup.
    if ((digit >= '0' && digit <= '9') || st.ownCall.empty()) return;
    CountryResult r;
    ResolveCall(*st.countryData->tables(), UpperText(st.ownCall), "", r, 0, nullptr);
    if (r.areaDigit >= '0' && r.areaDigit <= '9') {
        // Only a digit result is stored, written straight into st.operatorSection through the
        // reference, and it marks the settings as changed.
        digit = r.areaDigit;
        st.settingsChanged = true;
    }
}

void SetOwnCall(Station& st, std::string_view call) {
    // The call is trimmed, upper-cased and cut to 15 characters, the room of the 16-byte ownCall
    // field.
    st.ownCall = UpperText(TrimBlanks(call)).substr(0, 15);
    st.operatorSection.ownCall = st.ownCall;
    st.operatorSection.country.areaDigit = 0;
    ResolveOwnCountry(st);
    st.settingsChanged = true;
}

bool LoadOperatorFile(Station& st, const std::string& name, bool atStart) {
    SettingsBytes bytes;
    const std::string path = OperatorPath(st, name);
    // One whole section and not two: a longer file is read when its tail is less than a section.
    ReadOutcome r = ReadExact(st.fs(), path, kOperatorSectionSize, true, bytes);
    FileInfo info = st.fs().info(path);
    // Size divided by a section must be 1. A file of one section plus 10 bytes passes, while one
    // of exactly two sections, or one shorter than a section, fails.
    if (r != ReadOutcome::Ok || info.size / kOperatorSectionSize != 1) {
        st.messages().error(setmsg::OperatorReadError(name));
        return false;
    }
    // Only a file that passed is applied, so on failure the Station is left as it was.
    ApplyOperatorSection(st, DecodeOperatorSection(bytes.data()), atStart);
    return true;
}

namespace {

// The images SaveSettings writes: the station's file and, for another operator, the operator's.
SavedSettingsImages ImagesToSave(const Station& st) {
    // Works on a copy stamped with the program's version and the current operator name.
    Settings image = st.settings;
    image.majorVersion = kProgramVersionMajor;
    image.minorVersion = kProgramVersionMinor;
    image.operatorName = st.operatorName;
    const OperatorSection current = BuildOperatorSection(st);
    SavedSettingsImages out;
    // For another operator, the station image keeps settings.chief as last stored and the
    // operator's section goes into its own image. For the chief, the current section goes into the
    // station image.
    if (!st.operatorName.empty()) {
        out.operatorImage = EncodeOperatorSection(current);
    } else {
        image.chief = current;
    }
    out.stationImage = EncodeSettings(image);
    return out;
}

}  // namespace

bool SaveSettings(Station& st) {
    // The flag is set after ImportStationSettings, so the imported file on disk is not overwritten
    // by this run's state.
    if (st.settingsFrozen) return false;
    // What the user changed while sending (speed, texts) goes with the operator's settings.
    StoreKeying(st);
    // The images are built after StoreKeying, so they hold the keying it just stored.
    SavedSettingsImages images = ImagesToSave(st);
    bool ok = true;
    if (!st.operatorName.empty()) {
        // A failed operator write is reported, but the station file is still written.
        if (!WriteFileAtomic(st.fs(), OperatorPath(st, st.operatorName), images.operatorImage).ok()) {
            st.messages().error(setmsg::OperatorWriteError(st.operatorName));
            ok = false;
        }
    } else {
        // For the chief, the model's copy is brought up to date too, matching what the station
        // image holds.
        st.settings.chief = BuildOperatorSection(st);
    }
    if (!WriteFileAtomic(st.fs(), SettingsPath(st), images.stationImage).ok()) {
        st.messages().error(setmsg::kWriteError);
        // A failed station write returns at once, leaving savedSettings and settingsChanged as
        // they were.
        return false;
    }
    // The reference is updated only when both writes succeeded.
    if (ok) {
        st.savedSettings = std::move(images);
        st.settingsChanged = false;
    }
    return ok;
}

bool SettingsNeedSaving(const Station& st) {
    // Also true when only the built images differ, for example after a field changed without
    // settingsChanged being set.
    return st.settingsChanged || ImagesToSave(st) != st.savedSettings;
}

void MarkSettingsSaved(Station& st) { st.savedSettings = ImagesToSave(st); }

OperatorSwitch SelectOperator(Station& st, std::string_view typed) {
    const std::string name = UpperText(TrimBlanks(typed));
    // Typing the current name, or a blank while the chief is active, changes nothing.
    if (name == st.operatorName) return OperatorSwitch::Unchanged;
    if (!name.empty() && !ValidOperatorName(name)) {
        st.messages().error(setmsg::BadOperatorName(name));
        return OperatorSwitch::Refused;
    }
    (void)SaveSettings(st);  // the leaving operator's settings first
    // The new operator sends with his own keyer settings and texts.
    if (name.empty()) {
        st.operatorName.clear();
        // operatorName is cleared before the chief's section is applied, so the save that follows
        // writes the chief into the station file.
        ApplyOperatorSection(st, st.settings.chief, false);
        ConfigureKeying(st);
        (void)ConfigureInterfaces(st);
        (void)SaveSettings(st);
        return OperatorSwitch::Switched;
    }
    if (!FindNoCase(st.fs(), st.workingDirectory, name + ".ST2").empty()) {
        // A failed load returns before operatorName changes, so the leaving operator stays active.
        if (!LoadOperatorFile(st, name, false)) return OperatorSwitch::Failed;
        ConfigureKeying(st);
        (void)ConfigureInterfaces(st);
        // The name is set only after the load, so the save writes the new operator's file.
        st.operatorName = name;
        (void)SaveSettings(st);
        return OperatorSwitch::Switched;
    }
    if (st.messages().ask(MessageKind::Confirmation, setmsg::CreateOperator(name), Buttons::YesAbort) != Answer::Yes)
        return OperatorSwitch::Declined;
    // A new operator starts from a copy of the current section, which the save writes under the
    // new name.
    st.operatorName = name;
    (void)SaveSettings(st);
    return OperatorSwitch::Created;
}

bool ImportStationSettings(Station& st, const DirectoryChooser& choose) {
    if (!st.operatorName.empty()) {
        st.messages().information(setmsg::kChiefOnly);
        return false;
    }
    std::optional<DirectoryChoice> c =
        choose({std::string(setmsg::kImportStationTitle), 550, true, std::string(kSettingsFileName), st.workingDirectory});
    if (!c) return false;
    // Picking the working directory itself is refused.
    if (CanonicalDirectory(c->directory) == CanonicalDirectory(st.workingDirectory)) {
        st.messages().error(setmsg::kImportAbsurd);
        return false;
    }
    // Any other file name returns false without a message.
    if (UpperName(FileNameOf(c->file)) != "ORVANE.ST2") return false;
    SettingsBytes bytes;
    // Besides having the exact size, the file's first byte must lie between 5 and 99.
    if (ReadExact(st.fs(), c->file, kSettingsImageSize, false, bytes) != ReadOutcome::Ok || bytes[0] < 5 ||
        bytes[0] > 99) {
        st.messages().error(setmsg::ImportFailed(c->file));
        return false;
    }
    Settings imported = DecodeSettings(bytes.data());
    if (st.messages().ask(MessageKind::Confirmation, setmsg::ImportStationQuestion(imported.chief.ownCall),
                          Buttons::YesAbort) != Answer::Yes)
        return false;
    // The current station's identity, location, options, workedSearch and backup directory replace
    // the imported ones.
    const OperatorSection own = BuildOperatorSection(st);
    imported.backupDirectory = st.settings.backupDirectory;
    imported.chief.ownCall = own.ownCall;
    imported.chief.ownName = own.ownName;
    imported.chief.ownQth = own.ownQth;
    imported.chief.ownLocator = own.ownLocator;
    imported.chief.country = own.country;
    imported.chief.qsoOptions = own.qsoOptions;
    imported.chief.workedSearch = own.workedSearch;
    // The import is for the chief: a foreign operator's name would be looked for at the next start.
    imported.operatorName.clear();
    // settingsChanged is cleared, and after a successful write settingsFrozen is set, so no later
    // SaveSettings in this run writes over the imported file.
    st.settingsChanged = false;
    if (!WriteFileAtomic(st.fs(), SettingsPath(st), EncodeSettings(imported)).ok()) {
        st.messages().error(setmsg::kWriteError);
        return false;
    }
    st.settingsFrozen = true;
    st.messages().information(setmsg::kImported);
    return true;
}

void ImportQslLayout(Station& st, const DirectoryChooser& choose) {
    std::optional<DirectoryChoice> c =
        choose({std::string(setmsg::kImportQslTitle), 550, true, "*.ST2", st.workingDirectory});
    // A cancelled choice, or one without a file, does nothing.
    if (!c || c->file.empty()) return;
    const std::string fileName = UpperName(FileNameOf(c->file));
    const bool sameDirectory = CanonicalDirectory(DirectoryOf(c->file)) == CanonicalDirectory(st.workingDirectory);
    // Only the station file of the working directory is refused; an operator file there may still
    // be imported from.
    if (sameDirectory && fileName == "ORVANE.ST2") {
        st.messages().error(setmsg::kImportAbsurd);
        return;
    }
    SettingsBytes bytes;
    OperatorSection section;
    std::string label;
    // A station file gives its chief section. An operator file must be exactly one section long
    // here, unlike in LoadOperatorFile, and its name becomes the label.
    if (fileName == "ORVANE.ST2") {
        if (ReadExact(st.fs(), c->file, kSettingsImageSize, false, bytes) != ReadOutcome::Ok) {
            st.messages().error(setmsg::ImportFailed(c->file));
            return;
        }
        section = DecodeSettings(bytes.data()).chief;
    } else {
        if (fileName.size() < 5 || fileName.compare(fileName.size() - 4, 4, ".ST2") != 0) return;
        if (ReadExact(st.fs(), c->file, kOperatorSectionSize, false, bytes) != ReadOutcome::Ok) {
            st.messages().error(setmsg::ImportFailed(c->file));
            return;
        }
        section = DecodeOperatorSection(bytes.data());
        label = " - " + fileName.substr(0, fileName.size() - 4);
    }
    if (st.messages().ask(MessageKind::Confirmation, setmsg::ImportQslQuestion(section.ownCall, label),
                          Buttons::YesAbort) != Answer::Yes)
        return;
    // Only the qslLayout range of the raw section is copied into the current operator's kept
    // bytes. Every decoded field stays as it was, and the save writes the result.
    const SettingsField qsl = FieldOf(layout::kSection, "qslLayout");
    std::copy_n(section.kept.begin() + static_cast<std::ptrdiff_t>(qsl.offset), qsl.size,
                st.operatorSection.kept.begin() + static_cast<std::ptrdiff_t>(qsl.offset));
    (void)SaveSettings(st);
}

bool UpdateOldSettings(Station& st) {
    FileSystem& fs = st.fs();
    const std::string& dir = st.workingDirectory;
    const bool haveMain = !FindNoCase(fs, dir, kSettingsFileName).empty();
    const std::string oldMain = FindNoCase(fs, dir, kOldSettingsFileName);
    SettingsBytes old;
    // Converts only when no current station file exists and the old one reads at its exact size.
    if (!haveMain && !oldMain.empty() &&
        ReadExact(fs, JoinPath(dir, oldMain), kOldSettingsSize, false, old) == ReadOutcome::Ok) {
        // Where the old fields lay is not known here: the image starts from the built-in values,
        // with the watch list widened to its 50 entries for all bands and modes.
        Settings s = DefaultSettings();
        for (std::size_t i = 0; i < 50; ++i) {
            std::uint8_t* e = s.kept.data() + Img("watchList") + kWatchListEntry * i;
            WriteLe<std::uint32_t>(e + 16, 0x3FFFF);
            e[20] = 15;
        }
        // The new file is written under kSettingsFileName, whatever case the old file's name had.
        const std::string path = JoinPath(dir, kSettingsFileName);
        if (!WriteFileAtomic(fs, path, EncodeSettings(s)).ok()) {
            st.messages().error(setmsg::UpdateFailed(path));
            return false;
        }
    }
    for (const std::string& file : fs.list(dir)) {
        const std::string upper = UpperName(file);
        // Old operator files are the .STN files other than ORVANE.STN.
        if (upper.size() < 5 || upper.compare(upper.size() - 4, 4, ".STN") != 0 || upper == "ORVANE.STN") continue;
        const std::string name = upper.substr(0, upper.size() - 4);
        // An operator that already has an .ST2 file is skipped, so running this again does not
        // overwrite it.
        if (!ValidOperatorName(name) || !FindNoCase(fs, dir, name + ".ST2").empty()) continue;
        SettingsBytes oldOp, main;
        // The old operator file only has to read at its exact size; its bytes are not used.
        if (ReadExact(fs, JoinPath(dir, file), kOldOperatorSize, false, oldOp) != ReadOutcome::Ok) continue;
        const std::string mainName = FindNoCase(fs, dir, kSettingsFileName);
        // The station file is found and read again for each operator, after the conversion above
        // may have created it.
        if (mainName.empty() ||
            ReadExact(fs, JoinPath(dir, mainName), kSettingsImageSize, false, main) != ReadOutcome::Ok)
            continue;
        // The new operator file is a copy of the chief section in the station file, so every
        // converted operator starts with the chief's settings.
        SettingsBytes section(main.begin() + static_cast<std::ptrdiff_t>(Img("chiefSection")),
                              main.begin() + static_cast<std::ptrdiff_t>(Img("chiefSection") + kOperatorSectionSize));
        const std::string path = JoinPath(dir, name + ".ST2");
        if (!WriteFileAtomic(fs, path, section).ok()) {
            // A failed write stops the whole update, while unreadable files before it were only
            // skipped.
            st.messages().error(setmsg::UpdateFailed(path));
            return false;
        }
    }
    return true;
}

}  // namespace orvane
