#pragma once

#include "data/GemData.h"
#include "framework/Singleton.h"
#include "json/Json.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// The gem shop's products and payment limit from the server's "gem_info" block, replaced whole
// by every block and stored enciphered under "gem_info". The main thread is the only writer. The
// billing bridge's look-ups by store product ID (getShopID, getGem, getPrice) may run on another
// thread: they read under the list's lock, which every replacement of the list takes too.
class GemInfo final : public vlt::Singleton<GemInfo> {
public:
    // -1: no limit (every product is offered); otherwise the most paid gems a product may have.
    virtual int32_t getLimitMoney() const { return mLimitMoney; }
    virtual void setLimitMoney(int32_t limitMoney) { mLimitMoney = limitMoney; }

    // Empties the list; the limit becomes 0.
    void initData();
    // Rebuilds list and limit from the stored form; does not save.
    void loadData();
    // Replaces list and limit from response["result"]["gem_info"], then saves.
    void updateData(json11::Json response);
    void saveData();

    // Main thread only. The index must be below getDataCount().
    int getDataCount() const;
    GemData* getData(int index);
    // The first product of the store product ID, or null; main thread only. The caller may
    // change the product's bonus fields in place.
    GemData* getData(const std::string& productID);

    // Any thread: the shop ID, paid plus free gems, or paid gems of the first product of the
    // store product ID; 0 when no product carries it.
    int32_t getShopID(const std::string& productID) const;
    int32_t getGem(const std::string& productID) const;
    int32_t getPrice(const std::string& productID) const;

private:
    // Swaps the new list and limit in under the lock, so that a reader never sees a list half
    // rebuilt.
    void replace(std::vector<GemData> list, int32_t limitMoney);
    // Reads a field of the first product of the store product ID under the lock; 0 when none.
    template <class Read>
    int32_t readProduct(const std::string& productID, Read read) const;

    // NOTE: in-place changes through getData touch only the bonus fields, which the other
    // thread never reads; the ID, product ID and gem counts change only under the lock.
    mutable std::mutex mMutex;
    std::vector<GemData> mList;
    int32_t mLimitMoney = 0;
};
