/*
 * Each loader pairs a dataset description with a build lambda and hands both to load. load runs
 * DatasetAcquirer::acquire with a callback that builds an index from the acquired CSV lines and
 * keeps it, and the callback's bool tells the acquirer whether that copy built. The index is
 * returned only when acquire reports a copy; copy_used then receives that copy or, when there is
 * none, only the acquirer's problem.
 */
#include "tavoru_engine/dataset/datasets.h"

#include "tavoru_engine/address/address_build.h"
#include "tavoru_engine/dataset/dataset_acquirer.h"

namespace tavoru::engine {

namespace {

template <class Index, class Build>
std::shared_ptr<const Index> load(const DatasetDescription& dataset, const std::string& dir_path, const Logger& logger,
                                  const StatusCallback& status, const std::stop_token& stop, AcquiredCopy* copy_used,
                                  const FetchPolicy& fetch, Build build) {
  std::shared_ptr<const Index> index;
  // index is captured by reference, so whatever the last build call produced is what load returns;
  // a null result tells the acquirer the build failed.
  const auto build_index = [&](CsvLines&& lines) {
    index = build(std::move(lines));
    return index != nullptr;
  };
  DatasetAcquirer acquirer(dataset, logger, status);
  const std::optional<AcquiredCopy> copy = acquirer.acquire(dir_path, build_index, stop, fetch);
  // A table built before a stop is not handed out.
  if (!copy) {
    // Only problem is written; the other members of *copy_used keep whatever the caller put there.
    if (copy_used != nullptr) copy_used->problem = acquirer.problem();
    return nullptr;
  }
  // The index is handed out only together with a copy, so a build that finished before acquire
  // gave up is dropped.
  if (copy_used != nullptr) *copy_used = *copy;
  return index;
}

}  // namespace

std::shared_ptr<const AddressIndex> load_address_index(const std::string& dir_path, const Logger& logger,
                                                       const StatusCallback& status, std::stop_token stop,
                                                       AcquiredCopy* copy_used, const FetchPolicy& fetch) {
  return load<AddressIndex>(postal_dataset(), dir_path, logger, status, stop, copy_used, fetch,
                            [&](CsvLines lines) { return build_address_index(std::move(lines), logger, status, stop); });
}

std::shared_ptr<const PostalCodeIndex> load_postal_code_index(const std::string& dir_path, const Logger& logger,
                                                              const StatusCallback& status, std::stop_token stop,
                                                              AcquiredCopy* copy_used, const FetchPolicy& fetch) {
  return load<PostalCodeIndex>(postal_dataset(), dir_path, logger, status, stop, copy_used, fetch, [&](CsvLines lines) {
    return build_postal_code_index(std::move(lines), logger, status, stop);
  });
}

std::shared_ptr<const AddressIndexes> load_address_indexes(const std::string& dir_path, const Logger& logger,
                                                           const StatusCallback& status, std::stop_token stop,
                                                           AcquiredCopy* copy_used, const FetchPolicy& fetch) {
  return load<AddressIndexes>(postal_dataset(), dir_path, logger, status, stop, copy_used, fetch, [&](CsvLines lines) {
    AddressIndexes both;
    // lines is not moved here because the postal-code build still needs it; only its last use
    // moves it.
    both.addresses = build_address_index(lines, logger, status, stop);
    if (both.addresses) both.codes = build_postal_code_index(std::move(lines), logger, status, stop);
    // Both indexes must build: a failed address build skips the second one, and either failure
    // returns nullptr so the acquirer treats the copy as unusable.
    return both.codes ? std::make_shared<const AddressIndexes>(std::move(both)) : nullptr;
  });
}

std::shared_ptr<const OfficeIndex> load_office_index(Direction direction, const std::string& dir_path,
                                                     const Logger& logger, const StatusCallback& status,
                                                     std::stop_token stop, AcquiredCopy* copy_used, const FetchPolicy& fetch) {
  return load<OfficeIndex>(office_dataset(), dir_path, logger, status, stop, copy_used, fetch, [&](CsvLines lines) {
    return build_office_index(std::move(lines), direction, logger, status, stop);
  });
}

}  // namespace tavoru::engine
