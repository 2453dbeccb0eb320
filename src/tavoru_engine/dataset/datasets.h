#pragma once
// A dataset acquired and built into the index of one direction: what a
// search calls before its lookups. Each returns nullptr when no dataset could
// be read (the status and the log have said so) or stop was requested;
// otherwise copy_used, when given, receives which copy was used. When none
// could be, copy_used gets only the problem that kept it from any.
#include <memory>
#include <stop_token>
#include <string>

#include "tavoru_engine/address/address_index.h"
#include "tavoru_engine/codes/postal_code_index.h"
#include "tavoru_engine/dataset/dataset_acquirer.h"
#include "tavoru_engine/logging.h"
#include "tavoru_engine/lookup_outcome.h"
#include "tavoru_engine/office/office_index.h"

namespace tavoru::engine {

// dir_path: the working folder, without a trailing separator; fetch: whether
// the download site is asked (DatasetAcquirer::acquire).
std::shared_ptr<const AddressIndex> load_address_index(const std::string& dir_path, const Logger& logger,
                                                       const StatusCallback& status, std::stop_token stop = {},
                                                       AcquiredCopy* copy_used = nullptr, const FetchPolicy& fetch = {});
std::shared_ptr<const PostalCodeIndex> load_postal_code_index(const std::string& dir_path, const Logger& logger,
                                                              const StatusCallback& status, std::stop_token stop = {},
                                                              AcquiredCopy* copy_used = nullptr,
                                                              const FetchPolicy& fetch = {});
// Both indexes of the address data from one acquisition, for a search that
// goes both ways (checking a written code against its address).
struct AddressIndexes {
  std::shared_ptr<const AddressIndex> addresses;
  std::shared_ptr<const PostalCodeIndex> codes;
};
std::shared_ptr<const AddressIndexes> load_address_indexes(const std::string& dir_path, const Logger& logger,
                                                           const StatusCallback& status, std::stop_token stop = {},
                                                           AcquiredCopy* copy_used = nullptr,
                                                           const FetchPolicy& fetch = {});
std::shared_ptr<const OfficeIndex> load_office_index(Direction direction, const std::string& dir_path,
                                                     const Logger& logger, const StatusCallback& status,
                                                     std::stop_token stop = {}, AcquiredCopy* copy_used = nullptr,
                                                     const FetchPolicy& fetch = {});

}  // namespace tavoru::engine
