#pragma once
// The data set drawn once per test program: drawing it takes seconds, and
// the tests of this folder only read it.
#include "data_set.h"

namespace zavik::data {

inline const DataSet& sharedDataSet() {
    static const DataSet set = buildDataSet();
    return set;
}

inline const DataSet& sharedEnglishSet() {
    static const DataSet set = buildDataSet(Language::english);
    return set;
}

}  // namespace zavik::data
