/*
 * Runs the address build's stages in a fixed order over one shared AddressBuild holding the arena,
 * logger, stop token and readings. It checks the stop token between stages and returns nullptr as
 * soon as a stop is requested.
 */
#include "tavoru_engine/address/address_build.h"

#include "tavoru_engine/address/address_build_stages.h"
#include "tavoru_engine/dataset/dataset_acquirer.h"

namespace tavoru::engine {

std::shared_ptr<const AddressIndex> build_address_index(CsvLines lines, const Logger& logger,
                                                        const StatusCallback& status, std::stop_token stop) {
  const std::string label = "「" + postal_dataset().label + "」";
  show_status(status, label + " を正規化しています...");
  // Looked at between the stages; the row loops look at it too.
  const auto stopped = [&] { return stop.stop_requested(); };
  AddressBuild build{TextArena(kArenaBlockSize), logger, stop, {}};
  BaseRows rows = normalize_records(build, lines);
  if (stopped()) return nullptr;
  // Emptied after the first stage, since the later stages read only the rows.
  lines = CsvLines();
  rows = split_koaza_lists(build, std::move(rows));
  if (stopped()) return nullptr;
  rows = split_chome_ranges(build, std::move(rows));
  if (stopped()) return nullptr;
  // The rows already are the index's row store; nothing to convert.
  log_finish(logger, "　行のリストから表への変換が完了しました。", Clock::now());
  // There is no stop check between these two stages; the next one follows add_rows_without_no.
  rows = move_kyoto_streets(build, std::move(rows));
  rows = add_rows_without_no(build, std::move(rows));
  if (stopped()) return nullptr;
  AddressIndex::Parts parts;
  parts.rows = derive_columns(build, rows);
  parts.readings = std::move(build.readings);
  if (stopped()) return nullptr;
  read_row_remarks(rows, parts);
  add_sub_area_towns(rows, parts);
  rows = BaseRows();
  // The arena moves into parts only after derive_columns, the last stage given build.
  parts.arena = std::move(build.arena);
  add_name_lists(logger, parts);
  if (stopped()) return nullptr;
  add_buildings(logger, parts);
  add_short_municipality_names(parts);
  add_municipality_names(parts);
  if (stopped()) return nullptr;
  // The index is built only after the final stop check, so a stopped build never returns a partial
  // index.
  auto index = std::make_shared<const AddressIndex>(std::move(parts));
  show_status(status, label + " の正規化が完了しました。");
  return index;
}

}  // namespace tavoru::engine
