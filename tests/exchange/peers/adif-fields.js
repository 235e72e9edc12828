// Reads an ADIF file with an independent parser and prints, one tab-separated line a record,
// call, date, begin time, band, mode and frequency. The file is read as latin1, one byte one
// character, since the declared lengths of the program's files count bytes.
const fs = require('fs');
const { AdifParser } = require('adif-parser-ts');

const parsed = AdifParser.parseAdi(fs.readFileSync(process.argv[2], 'latin1'));
for (const r of parsed.records) {
  const fields = ['call', 'qso_date', 'time_on', 'band', 'mode', 'freq'].map((f) => r[f] ?? '');
  process.stdout.write(fields.join('\t') + '\n');
}
