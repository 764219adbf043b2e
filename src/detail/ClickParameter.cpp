/*
 * Takes integers before the double path, which would round values beyond 2^53; 4.9 is cut to 4,
 * -4.9 to -4.
 */
#include "src/detail/ClickParameter.hpp"

#include "src/model/RecordValue.hpp"

long clickParameterValue(const fnd::Json& clickParam) {
  if (clickParam.is_number_integer()) return clickParam.get<long>();
  if (clickParam.is_number()) return static_cast<long>(clickParam.get<double>());
  if (clickParam.is_string()) return record::integerValue(clickParam.get_ref<const std::string&>());
  return 0;
}
