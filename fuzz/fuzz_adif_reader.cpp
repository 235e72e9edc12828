// The ADIF reader fed line by line as an import does, every record drained, the unclosed rest
// taken at the end; the tokenizer and the frequency reading on the whole input.
#include "FuzzSupport.h"
#include "exchange/AdifReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane;
    std::string_view text = fuzz::Text(data, size);
    AdifReader reader({[](int dxcc) -> std::optional<AdifEntity> {
        if (dxcc % 3) return std::nullopt;
        return AdifEntity{dxcc % 2 ? "DL" : "W", 1};
    }});
    reader.setUtf8(size % 3 == 0);
    QsoRecord rec;
    bool error = false;
    for (std::string line : fuzz::Lines(text)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string_view end = "\n";
        while (reader.ReadAdifRecord(line, size % 2 == 0, rec, error, end)) {
            end = {};
            (void)reader.fields();
            // Nothing below a blank in a stored text: the reader turns control characters into blanks.
            for (char c : rec.callSign.view())
                if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
            line.clear();
        }
    }
    (void)reader.unclosedRecord();
    (void)TokenizeAdifRecord(text, size % 3 == 0);
    (void)TokenizeAdifFields(text, size % 3 == 1);
    (void)ParseAdifPower(text.substr(0, 32));
    (void)ParseAdifFrequency(text.substr(0, 64));
    return 0;
}
