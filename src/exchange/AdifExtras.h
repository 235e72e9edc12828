// The extra fields of a QSO read from an ADIF file: what the record cannot hold (MY_*, SOTA,
// SAT_NAME, the seconds of TIME_ON ...) or holds otherwise than the file wrote it (the hertz
// of a FREQ, a name longer than 12 letters, mixed case), kept in the log's companion so that
// the export writes the QSO with the fields and values it came with.
//
// Beside each field the record gives otherwise, the extras keep what the record gave for it
// at the import ("APP_ORVANE_R_" + name; also for fields the record adds by default that the
// file did not have, such as a report or the QSL flags): the export writes the kept value only
// while the record still gives that, so a QSO changed since is written as it is now. DXCC,
// CQZ and ITUZ that the program found for the call go out even where the file had none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/AdifReader.h"
#include "exchange/AdifWriter.h"

namespace orvane {

inline constexpr std::string_view kRecordGavePrefix = "APP_ORVANE_R_";

// The extras of a QSO from the fields of its file record and the fields its record gives.
std::vector<AdifField> ExtraFieldsOf(const std::vector<AdifField>& file, const std::vector<AdifField>& record);
// The same as the companion keeps them ("<NAME:n>value..."), from the fields of the file record
// and the QSO as the log layout writes it (AdifRecordText); empty when there are none.
std::string ExtraFieldsText(const std::vector<AdifField>& file, const QsoRecord& rec, const AdifWriteContext& context);
// The fields to write: those the record gives now, with the extras that still apply.
std::vector<AdifField> MergeExtraFields(const std::vector<AdifField>& record, const std::vector<AdifField>& extras);

// Appends the record the writer gave for a QSO (AdifRecordText) merged with its extras as
// the companion keeps them: lower-case tags, a blank behind each, "<eor>" and CR LF.
void AppendMergedRecord(std::string& out, std::string_view recordText, std::string_view extrasText);

// Record text of the program (fields "<name:n>value" with anything between them) with every
// value in UTF-8: a value of Windows-1252 bytes is converted, one already in UTF-8 (kept from a
// UTF-8 file) stays, and each length follows its value. Text without bytes beyond ASCII
// comes back as it is.
std::string RecordTextInUtf8(std::string_view text);

// "<NAME:n>value" one behind the other, as the companion keeps them; and back.
std::string AdifFieldsText(const std::vector<AdifField>& fields);
std::vector<AdifField> AdifFieldsOfText(std::string_view text);
// The fields of one record as the program's writer gives it (AdifRecordText), names upper case.
std::vector<AdifField> AdifRecordFields(std::string_view recordText);

}  // namespace orvane
