/*
 * Writes a value as a short marking in which the unit's letter stands in place of the decimal
 * point, followed by the tolerance letter if there is one.
 */
#include "codes/rkm.h"

#include "codes/units.h"

namespace codes {

std::string rkm_code(const decimal& value, std::optional<tolerance> tol) {
  if (value.is_zero()) return tol ? std::string("0R") + tol->letter : "0R";
  const unit u = unit_of(value);
  const std::string mantissa = plain_text(value.scaled(-u.power));
  const std::size_t point = mantissa.find('.');
  std::string whole = mantissa.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : mantissa.substr(point + 1);
  // A leading zero is dropped, so 0.1 becomes R1 here and R10 after the padding below.
  if (whole == "0") whole.clear();
  // At least two significant digits: 1K0, not 1K; R10, not R1.
  if (whole.size() + fraction.size() < 2) fraction += '0';
  std::string code = whole + u.rkm_letter + fraction;
  if (tol) code += tol->letter;
  return code;
}

}  // namespace codes
