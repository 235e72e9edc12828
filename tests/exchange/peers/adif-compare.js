// Reads two ADIF files with an independent parser and tells whether they hold the same QSOs
// with the same fields and values. Normalised: field names lower case (the parser does it),
// field order, the call in upper case, empty fields left out, and a value whose declared
// length runs into the next tag ends before that tag, text after the last record is passed
// over (a report, "<EOF>"). Files are
// read as latin1, one byte one character, since the declared lengths count bytes.
// Prints "records N M" and each QSO found in only one of them; exits 1 when they differ.
const fs = require('fs');
const { AdifParser } = require('adif-parser-ts');

function normalised(path) {
  // Text after the last record is no record (a report, "<EOF>"): a reader passes over it.
  let text = fs.readFileSync(path, 'latin1');
  const end = text.toLowerCase().lastIndexOf('<eor>');
  if (end >= 0) text = text.slice(0, end + 5);
  const records = AdifParser.parseAdi(text).records;
  return records.map((r) => {
    const fields = Object.keys(r)
      .filter((k) => r[k] !== '')
      .sort()
      .map((k) => {
        let v = String(r[k]);
        if (v.endsWith('<')) v = v.slice(0, -1);
        if (k === 'call') v = v.toUpperCase();
        return k + '=' + JSON.stringify(v);
      });
    return fields.join(' ');
  });
}

const a = normalised(process.argv[2]);
const b = normalised(process.argv[3]);
process.stdout.write(`records ${a.length} ${b.length}\n`);
const count = new Map();
for (const r of a) count.set(r, (count.get(r) || 0) + 1);
for (const r of b) count.set(r, (count.get(r) || 0) - 1);
let differ = a.length !== b.length;
for (const [r, n] of count) {
  if (n === 0) continue;
  differ = true;
  process.stdout.write((n > 0 ? 'only in the first: ' : 'only in the second: ') + r + '\n');
}
process.exit(differ ? 1 : 0);
