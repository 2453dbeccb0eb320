#include "tavoru_engine/jigyosyo_searcher.h"

JigyosyoSearcher::JigyosyoSearcher(tavoru::Logger logger, tavoru::StatusCallback display_status)
    : _logger(std::move(logger)), _display_status(std::move(display_status)) {}

JigyosyoSearcher::~JigyosyoSearcher() = default;

bool JigyosyoSearcher::download_data(bool, const std::string&) { return false; }

std::string JigyosyoSearcher::get_zipcode_from_office_name(std::string_view, std::string_view, bool) const {
  return "---";
}

std::pair<std::string, std::string> JigyosyoSearcher::get_office_name_from_zipcode(std::string_view) const {
  return {"---", "---"};
}
