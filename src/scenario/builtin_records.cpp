/*
 * Answers for the script records whose text is compiled in, keyed by record number.
 * IsBuiltinRecord tests the number against the list in the header, and BuiltinRecordText builds
 * the line anew on each call, from a scrambled constant or a plain literal. List and switch are
 * separate, so a new record has to be entered in both.
 */
#include "scenario/builtin_records.h"

#include <algorithm>
#include <string_view>

#include "data/text.h"
#include "engine/text/descramble.h"

namespace {

// Event lines kept scrambled (korven3-tool scramble TEXT makes these forms);
// 692 and 735 are joined from two pieces.
constexpr std::string_view kScrambled692a = "VbEp6LatsZsLJfxTTca62RbEtsLUPxTTcpaRRH8cftJ1NRtc02crVE";
constexpr std::string_view kScrambled692b = "GHmc5mzpbK5m4dbdtmpHmrJmptmaJmc5meWm69dtTsbbE69dH1L";
constexpr std::string_view kScrambled734 = "VbEp6LatsZsLmpQT2WRa0RbEtsLUPxUPxK07dGRpaRmmc15mbP7QTcR7rn1NZH1EGE9bE69dGmsYbERQd";
constexpr std::string_view kScrambled735a = "VbEp6LatsfsLhNkhNkc3kRbEfsLHa5b05pmkK07Ttcb2WmdcY3TYdK";
constexpr std::string_view kScrambled735b = "1EVK5m25m45meWm69dtTsbbE69dH1L";
constexpr std::string_view kScrambled834 = "2E0PsLNKa9JHEa56UcU2cbZpRGRRGRY3Tb2WG772xTEGEYbERQd";
constexpr std::string_view kScrambled2426 = "VbEp6LatsRLLN4UeztRbEtsLpaRtb7pJKUPxUPxY6NWZpRdVpUcJfxYLWVsKEGE9bE69dGmsYbERQd";

}  // namespace

// A number listed without a case below would pass this test and still get no text.
bool IsBuiltinRecord(int n) { return std::find(kBuiltinRecords.begin(), kBuiltinRecords.end(), n) != kBuiltinRecords.end(); }

std::optional<std::string> BuiltinRecordText(int n) {
  switch (n) {
    case 692:
      // Each piece is descrambled by itself and the plain results are joined, first piece first.
      return DescrambleText(kScrambled692a) + DescrambleText(kScrambled692b);
    case 734:
      return DescrambleText(kScrambled734);
    case 735:
      return DescrambleText(kScrambled735a) + DescrambleText(kScrambled735b);
    case 834:
      return DescrambleText(kScrambled834);
    case 1896:
      // The help viewer in full screen: a notice instead of the external page.
      return "NJ:ND>0>45>100>510>フル画面時は外部ヘルプを表示する事が出来ません。ヘルプの内容は内蔵ヘルプと同じですので内蔵ヘルプの方を参照して下さい。:NC;"_sj;
    case 1930:
      return "NK>HELP008:NC;"_sj;
    case 2426:
      return DescrambleText(kScrambled2426);
    default:
      // No value, rather than an empty string, marks a number without a built-in line: 735 gives
      // text, 736 gives none.
      return std::nullopt;
  }
}
