/*
 * Dispatches the exchange check of a QSO to the routine belonging to the contest's check id.
 * CheckExchange validates phase and contest, clears the record's points and both multipliers
 * outside the start phase, bundles the arguments into one CheckCall and lets the routine fill in
 * the record and return its message. HasExchangeCheck tells whether an id has a routine at all,
 * and BlockingMessage prepares a message for display.
 */
#include "contest/ExchangeCheck.h"

#include "contest/ExchangeRoutines.h"

namespace orvane {

namespace {

using exchange::Routine;

// The routine of each check id.
Routine RoutineOf(ContestCheck check) {
    using namespace exchange;
    // CodeYUL and CodeYUU share one routine; every other listed id maps to its own, and an id not
    // listed falls out of the switch to NotYet.
    switch (check) {
    case ContestCheck::CheckLogHf: return CheckLogHf;
    case ContestCheck::CodeWWDX: return CqWorldWide;
    case ContestCheck::CodeW160: return CqWorldWide160;
    case ContestCheck::CodeWPX: return CqWpx;
    case ContestCheck::CodeEUDX: return Waedc;
    case ContestCheck::CodeARRL: return ArrlDx;
    case ContestCheck::CodeA160: return Arrl160;
    case ContestCheck::CodeAR10: return Arrl10;
    case ContestCheck::CodeWWSA: return SouthAmerica;
    case ContestCheck::CodeIARU: return IaruHf;
    case ContestCheck::CodeFD: return Fieldday;
    case ContestCheck::CodeIOTA: return RsgbIota;
    case ContestCheck::CodeAADX: return AllAsian;
    case ContestCheck::CodeCQM: return CqMir;
    case ContestCheck::CodeEUHF: return EuropeanHf;
    case ContestCheck::Code9ACW: return CroatiaCw;
    case ContestCheck::CodeDLFT: return Funkertag;
    case ContestCheck::CodeHSC: return HscCw;
    case ContestCheck::CodeGACW: return Gacw;
    case ContestCheck::CodeOKRY: return OkDxRtty;
    case ContestCheck::CodeLZDX: return LzDx;
    case ContestCheck::CodeYUL:
    case ContestCheck::CodeYUU: return YuDx;
    case ContestCheck::CodeTOPS: return TopsActivity;
    case ContestCheck::CodeSAC: return Scandinavian;
    case ContestCheck::CodeMARC: return MarconiHf;
    case ContestCheck::CodeEUSP: return EuropeanSprint;
    case ContestCheck::Bartg: return Bartg;
    case ContestCheck::CodeTARA: return TaraMelee;
    case ContestCheck::CodeTEN: return TenTen;
    case ContestCheck::CodeOQRP: return OriginalQrp;
    case ContestCheck::CodeQRP: return AgcwQrp;
    case ContestCheck::CodeCHNY: return AgcwHappyNewYear;
    case ContestCheck::CodeRTCP: return RtcParty;
    case ContestCheck::CodeHBXM: return UskaXmas;
    case ContestCheck::CodeTBDC: return StewPerry;
    case ContestCheck::CodeSSA: return SsaMonthly;
    case ContestCheck::Mvp: return Mvp;
    case ContestCheck::CodeHSW: return Hsw;
    case ContestCheck::CodeTHRG: return Thueringen;
    case ContestCheck::CodeBRBG: return Brandenburg;
    case ContestCheck::CodeDL10: return Darc10;
    case ContestCheck::CodeDLXM: return DarcXmas;
    case ContestCheck::CodeWAG: return Wag;
    case ContestCheck::CodeHB9: return Helvetia;
    case ContestCheck::CodeAOE: return AustrianHf;
    case ContestCheck::CodeYODX: return YoDx;
    case ContestCheck::CodeREF: return RefFrench;
    case ContestCheck::CodeHADX: return HungarianDx;
    case ContestCheck::CodeOKOM: return OkOmDx;
    case ContestCheck::CodeSPDX: return SpDx;
    case ContestCheck::CodeARI: return AriDx;
    case ContestCheck::CodePACC: return Pacc;
    case ContestCheck::CodeEA: return KingOfSpain;
    case ContestCheck::CodeJIDX: return JapanDx;
    case ContestCheck::CodeURDX: return UkrainianDx;
    case ContestCheck::CodeRUDX: return RussianDx;
    case ContestCheck::CodeUBA: return UbaDx;
    case ContestCheck::CodeRDA: return RussianDistricts;
    case ContestCheck::CheckLogVhf: return CheckLogVhf;
    case ContestCheck::DarcVhf: return DarcVhf;
    case ContestCheck::CodeREG: return RegionalVhf;
    case ContestCheck::CodeAVU: return AgcwVhf;
    case ContestCheck::CodeHVUM: return HelvetiaVhf;
    case ContestCheck::CodeEME: return Eme;
    case ContestCheck::CodeDVR: return DarcVhfRtty;
    case ContestCheck::CodeNAC: return Nrau;
    case ContestCheck::BrandenburgKlub: return BrandenburgKlub;
    }
    // NotYet marks an id without a routine; HasExchangeCheck compares against it, and
    // CheckExchange calls it like any other routine.
    return NotYet;
}

}  // namespace

bool HasExchangeCheck(ContestCheck check) { return RoutineOf(check) != exchange::NotYet; }

std::string CheckExchange(const CheckContext& context, QsoRecord& record, const CountryResult& worked, int phase,
                          const KnownExchange& known) {
    // A phase outside kPhaseStart to kPhaseLog, or a context without a contest, gives an empty
    // message and leaves the record unchanged.
    if (phase < kPhaseStart || phase > kPhaseLog || context.contest == nullptr) return {};
    // Every phase after the start recomputes points and multipliers, so values from an earlier
    // pass are cleared before the routine runs; the start phase keeps them.
    if (phase != kPhaseStart) {
        record.points = 0;
        record.contMult1.clear();
        record.contMult2.clear();
    }
    exchange::CheckCall call{context, record, worked, phase, known};
    return RoutineOf(context.contest->check)(call);
}

std::string BlockingMessage(std::string_view message) {
    std::string text(message);
    // The hint is appended only to non-empty messages of at most 40 characters; longer ones are
    // returned as they are.
    if (!text.empty() && text.size() <= 40) text += exchangemsg::kPressLogAgain;
    return text;
}

}  // namespace orvane
