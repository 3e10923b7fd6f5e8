/*
 * Keeps exchange offers in a table by exchange ID and mirrors it in one stored section. Server
 * elements and stored elements pass through the same reader and differ only in where the stamp
 * comes from: the response's time for an update, the saved value for a load. An update overwrites
 * or adds the offers it names, leaves the others and then saves the full table.
 */
#include "data/UserData.h"

namespace {

constexpr const char* kExchangeKey = "exchange_info";

// The eight keys the server and the store share; the stamp comes from the caller.
UserData::ExchangeData readExchange(const json11::Json& element, int32_t timestampFirst) {
    // A key that is missing or of another kind reads as 0 or an empty string, so a partial element
    // still gives a complete record, with no error raised.
    UserData::ExchangeData exchange;
    exchange.title = element["title"].string_value();
    exchange.message = element["message"].string_value();
    exchange.exchange_id = element["exchange_id"].int_value();
    exchange.start_time = element["start_time"].int_value();
    exchange.end_time = element["end_time"].int_value();
    exchange.exchange_now_count = element["exchange_now_count"].int_value();
    exchange.exchange_max_count = element["exchange_max_count"].int_value();
    exchange.reset_type = element["reset_type"].int_value();
    exchange.timestamp_first = timestampFirst;
    return exchange;
}

}  // namespace

void UserData::initExchangeData() {
    mExchangeMap.clear();
}

void UserData::loadExchangeData() {
    mExchangeMap.clear();
    const json11::Json stored = loadSection(kExchangeKey);
    for (const json11::Json& element : stored.array_items()) {
        // Reading the saved stamp back keeps the time of the last server update across restarts.
        mExchangeMap[element["exchange_id"].int_value()] =
            readExchange(element, element["timestamp_first"].int_value());
    }
}

void UserData::updateExchangeData(json11::Json response) {
    const int32_t stamp = response["server_time"].int_value();
    // Elements are applied in order, so if two share an exchange ID the later one stands. A
    // response without this block changes no offer, though the save below still runs.
    for (const json11::Json& element : response["result"]["exchange_info"]["data"].array_items())
        mExchangeMap[element["exchange_id"].int_value()] = readExchange(element, stamp);
    saveExchangeData();
}

void UserData::saveExchangeData() {
    json11::Json::array data;
    for (const auto& [exchangeID, exchange] : mExchangeMap) {
        // The ID is written from the table key, which equals the record's own exchange_id because
        // both came from the same element.
        data.push_back(json11::Json::object{{"end_time", exchange.end_time},
                                            {"exchange_id", exchangeID},
                                            {"exchange_max_count", exchange.exchange_max_count},
                                            {"exchange_now_count", exchange.exchange_now_count},
                                            {"message", exchange.message},
                                            {"reset_type", exchange.reset_type},
                                            {"start_time", exchange.start_time},
                                            {"timestamp_first", exchange.timestamp_first},
                                            {"title", exchange.title}});
    }
    saveSection(kExchangeKey, data);
}
