#pragma once
// The real published datasets of tests/data/japanpost, unpacked and read as an
// acquisition reads them, without any download.
#include "tavoru_engine/dataset/csv_lines.h"

namespace testsupport {

tavoru::engine::CsvLines real_postal_lines();  // utf_ken_all.csv
tavoru::engine::CsvLines real_office_lines();  // JIGYOSYO.CSV, decoded from Shift JIS

}  // namespace testsupport
