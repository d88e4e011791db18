// The one dictionary from scenario IDs back to table indexes (g_idDictionary):
// eight packed lists of NUL-terminated IDs, filled at the end of a scenario
// load and kept in saved games.
#pragma once

#include "Afx.h"

class CIdDictionary {
public:
    enum List {
        LIST_DAIMYOU,
        LIST_SHIRO_TYPE,
        LIST_SHIRO,
        LIST_BUSHOU,
        LIST_EVENT,
        LIST_CONDITIONAL_EVENT,
        LIST_TRADING_PARTNER,
        LIST_TEPPOU_KOUNYUU,
        LIST_COUNT
    };
    static constexpr int ID_SLOT = 26;   // bytes per ID slot of the reader's buffers
    static constexpr int ID_MAX = 25;

    CIdDictionary() = default;
    CIdDictionary(const CIdDictionary&) = delete;
    CIdDictionary& operator=(const CIdDictionary&) = delete;
    virtual ~CIdDictionary();

    void Clear();

    // Each setter packs the first n slots of 26 bytes.
    void SetDaimyouIds(int n, const char* ids) { SetIds(LIST_DAIMYOU, n, ids); }
    void SetShiroTypeIds(int n, const char* ids) { SetIds(LIST_SHIRO_TYPE, n, ids); }
    void SetShiroIds(int n, const char* ids) { SetIds(LIST_SHIRO, n, ids); }
    void SetBushouIds(int n, const char* ids) { SetIds(LIST_BUSHOU, n, ids); }
    void SetEventIds(int n, const char* ids) { SetIds(LIST_EVENT, n, ids); }
    void SetConditionalEventIds(int n, const char* ids) { SetIds(LIST_CONDITIONAL_EVENT, n, ids); }
    void SetTradingPartnerIds(int n, const char* ids) { SetIds(LIST_TRADING_PARTNER, n, ids); }
    void SetTeppouKounyuuIds(int n, const char* ids) { SetIds(LIST_TEPPOU_KOUNYUU, n, ids); }

    // Index of the first equal ID in the list, or -1.
    int DaimyouIdToNo(const char* id) const { return FindId(LIST_DAIMYOU, id); }
    int ShiroTypeIdToNo(const char* id) const { return FindId(LIST_SHIRO_TYPE, id); }
    int ShiroIdToNo(const char* id) const { return FindId(LIST_SHIRO, id); }
    int BushouIdToNo(const char* id) const { return FindId(LIST_BUSHOU, id); }
    int EventIdToNo(const char* id) const { return FindId(LIST_EVENT, id); }
    int ConditionalEventIdToNo(const char* id) const { return FindId(LIST_CONDITIONAL_EVENT, id); }

    int FindId(int list, const char* id) const;

    // Stores or loads by the archive's direction. Loading checks that every
    // block holds exactly its count of NUL-terminated IDs of at most 25 bytes;
    // a damaged or short block throws CArchiveException and leaves the
    // dictionary as it was.
    void Serialize(CArchive& ar);
    // Exchanges the contents of two dictionaries.
    void Swap(CIdDictionary& other) noexcept;

    int GetCount(int list) const { return m_count[list]; }
    int GetSize(int list) const { return m_size[list]; }
    const char* GetBlock(int list) const { return m_block[list]; }

private:
    void SetIds(int list, int n, const char* ids);
    static bool BlockHoldsIds(const char* block, int size, int count);

    int m_count[LIST_COUNT] = {};
    char* m_block[LIST_COUNT] = {};
    int m_size[LIST_COUNT] = {};
};

extern CIdDictionary g_idDictionary;
