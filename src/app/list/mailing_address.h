#pragma once
// The address as people write it on an envelope, from the address Japan Post
// publishes for a postal code (prefecture + municipality + town area, remarks
// included).
#include <string>
#include <string_view>

#include "app/list/address_list.h"

namespace tavoru::app {

// Removes what Japan Post adds to a town area for its own use: the remarks
// 以下に掲載がない場合, 一円 and の次に番地がくる場合 (with the municipality name
// they repeat), and the trailing bracketed parts that list sub-areas, block
// ranges or exceptions. A building floor stays part of the address, with ASCII
// digits (…森タワー（１階） → …森タワー1階); 地階・階層不明 is dropped.
// For addresses of the address dataset only: an office address may hold
// brackets of its own (（私書箱第２９号）, (8F)) that belong to it.
// "---", "***" and the empty text come back unchanged.
std::string mailing_address(std::string_view published);

// The list with the mailing form of each address that came from the address
// dataset: the rows without an office name (a postal code → address result).
AddressList with_mailing_addresses(const AddressList& list);

}  // namespace tavoru::app
