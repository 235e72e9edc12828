// The exchange-check routines, one per rule set of the catalogue; ExchangeCheck.cpp tables them
// by the catalogue's check id.
#pragma once

#include <string>

#include "contest/ExchangeRules.h"

namespace orvane::exchange {

// The world-wide contests with zones, states and prefixes.
std::string CheckLogHf(CheckCall& c);
std::string CqWorldWide(CheckCall& c);
std::string CqWorldWide160(CheckCall& c);
std::string CqWpx(CheckCall& c);
std::string Waedc(CheckCall& c);
std::string ArrlDx(CheckCall& c);
std::string Arrl160(CheckCall& c);
std::string Arrl10(CheckCall& c);
std::string SouthAmerica(CheckCall& c);
std::string IaruHf(CheckCall& c);
std::string TaraMelee(CheckCall& c);
std::string Gacw(CheckCall& c);
std::string OkDxRtty(CheckCall& c);
std::string YuDx(CheckCall& c);
std::string LzDx(CheckCall& c);
std::string AllAsian(CheckCall& c);
std::string TopsActivity(CheckCall& c);
std::string Scandinavian(CheckCall& c);

// Simple rule sets: an entity or a number, fixed points.
std::string CqMir(CheckCall& c);
std::string EuropeanHf(CheckCall& c);
std::string CroatiaCw(CheckCall& c);
std::string Funkertag(CheckCall& c);
std::string HscCw(CheckCall& c);
std::string MarconiHf(CheckCall& c);
std::string EuropeanSprint(CheckCall& c);
std::string Bartg(CheckCall& c);
std::string TenTen(CheckCall& c);
std::string OriginalQrp(CheckCall& c);
std::string AgcwQrp(CheckCall& c);
std::string AgcwHappyNewYear(CheckCall& c);
std::string RtcParty(CheckCall& c);
std::string UskaXmas(CheckCall& c);
std::string Fieldday(CheckCall& c);
std::string RsgbIota(CheckCall& c);
std::string StewPerry(CheckCall& c);
std::string SsaMonthly(CheckCall& c);

// National contests with district, province and county lists.
std::string RussianDistricts(CheckCall& c);
std::string UbaDx(CheckCall& c);
std::string RussianDx(CheckCall& c);
std::string UkrainianDx(CheckCall& c);
std::string JapanDx(CheckCall& c);
std::string KingOfSpain(CheckCall& c);
std::string Pacc(CheckCall& c);
std::string AriDx(CheckCall& c);
std::string SpDx(CheckCall& c);
std::string OkOmDx(CheckCall& c);
std::string HungarianDx(CheckCall& c);
std::string RefFrench(CheckCall& c);
std::string YoDx(CheckCall& c);
std::string AustrianHf(CheckCall& c);
std::string Helvetia(CheckCall& c);

// German contests with DOKs.
std::string Wag(CheckCall& c);
std::string DarcXmas(CheckCall& c);
std::string Darc10(CheckCall& c);
std::string Brandenburg(CheckCall& c);
std::string Thueringen(CheckCall& c);
std::string Hsw(CheckCall& c);
std::string Mvp(CheckCall& c);

// The VHF contests: serial number and locator, points by distance.
std::string CheckLogVhf(CheckCall& c);
std::string DarcVhf(CheckCall& c);
std::string RegionalVhf(CheckCall& c);
std::string AgcwVhf(CheckCall& c);
std::string HelvetiaVhf(CheckCall& c);
std::string Eme(CheckCall& c);
std::string DarcVhfRtty(CheckCall& c);
std::string Nrau(CheckCall& c);
std::string BrandenburgKlub(CheckCall& c);

// A rule set without a routine.
std::string NotYet(CheckCall& c);

}  // namespace orvane::exchange
