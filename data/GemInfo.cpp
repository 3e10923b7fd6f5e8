/*
 * Turns the server's block or the stored JSON into a product list and hands it to replace, the one
 * place where the list itself is exchanged. Updates from the server are also written back to
 * storage, in the same "data" and "limit_money" layout that loadData reads. Look-ups by index or
 * product ID then scan that list in file order, with the lock only in those that go through
 * readProduct.
 */
#include "data/GemInfo.h"

#include "data/StoredJson.h"

#include <cassert>

namespace {

constexpr const char* kGemKey = "gem_info";

// A value that is not an array has no items and gives an empty list.
std::vector<GemData> readProducts(const json11::Json& data) {
    std::vector<GemData> list;
    for (const json11::Json& element : data.array_items())
        list.emplace_back(element);
    return list;
}

}  // namespace

void GemInfo::initData() {
    replace({}, 0);
}

void GemInfo::loadData() {
    const json11::Json stored = StoredJson::load(kGemKey);
    // Without a "limit_money" number the limit becomes 0, not the -1 that stands for no limit.
    replace(readProducts(stored["data"]), stored["limit_money"].int_value());
}

void GemInfo::updateData(json11::Json response) {
    // The reference points into response, which this method holds by value until it returns. An
    // answer without the block empties the list, and that empty state is saved too.
    const json11::Json& block = response["result"]["gem_info"];
    replace(readProducts(block["data"]), block["limit_money"].int_value());
    saveData();
}

void GemInfo::saveData() {
    // The main thread is the only writer, so its own reads need no lock.
    json11::Json::array data;
    for (const GemData& product : mList)
        data.push_back(product.getJsonData());
    StoredJson::save(kGemKey, json11::Json::object{{"data", data}, {"limit_money", mLimitMoney}});
}

int GemInfo::getDataCount() const {
    return static_cast<int>(mList.size());
}

GemData* GemInfo::getData(int index) {
    assert(index >= 0 && index < getDataCount());
    // The pointer leads into the vector, so it must not be kept across initData, loadData or
    // updateData, which drop the old elements.
    return &mList[static_cast<size_t>(index)];
}

GemData* GemInfo::getData(const std::string& productID) {
    for (GemData& product : mList) {
        if (product.getProductID() == productID)
            return &product;
    }
    return nullptr;
}

template <class Read>
int32_t GemInfo::readProduct(const std::string& productID, Read read) const {
    // Held until read has returned, because product refers to an element that replace could
    // otherwise free meanwhile. The callback must therefore not call back into a method that takes
    // mMutex.
    std::lock_guard<std::mutex> lock(mMutex);
    for (const GemData& product : mList) {
        if (product.getProductID() == productID)
            return read(product);
    }
    return 0;
}

int32_t GemInfo::getShopID(const std::string& productID) const {
    return readProduct(productID, [](const GemData& product) { return product.getID(); });
}

int32_t GemInfo::getGem(const std::string& productID) const {
    return readProduct(productID, [](const GemData& product) { return product.getGem(); });
}

int32_t GemInfo::getPrice(const std::string& productID) const {
    return readProduct(productID, [](const GemData& product) { return product.getPrice(); });
}

void GemInfo::replace(std::vector<GemData> list, int32_t limitMoney) {
    std::lock_guard<std::mutex> lock(mMutex);
    // After the swap the parameter owns the old products; they are destroyed after the lock is
    // released, which keeps the locked section short.
    mList.swap(list);
    mLimitMoney = limitMoney;
}
