// Watches the pens and fonts this executable deletes. Windows refuses to delete an object
// that is still selected into a DC, and the handle then leaks; Wine deletes it later and
// reports no GDI counts, so the tests check the moment of the deletion instead: an object
// deleted while it is the current pen or font of a watched DC is counted.
#pragma once

#include <windows.h>

#include <vector>

class GdiDeleteWatch {
public:
    // Routes the executable's DeleteObject import through the watch until destruction.
    GdiDeleteWatch();
    ~GdiDeleteWatch();
    GdiDeleteWatch(const GdiDeleteWatch&) = delete;
    GdiDeleteWatch& operator=(const GdiDeleteWatch&) = delete;

    bool Installed() const { return m_pSlot != nullptr; }
    void WatchDC(HDC hdc) { m_dcs.push_back(hdc); }
    // Pens and fonts deleted, and those of them still selected into a watched DC.
    int PensAndFontsDeleted() const { return m_deleted; }
    int DeletedWhileSelected() const { return m_deletedWhileSelected; }

private:
    static BOOL WINAPI DeleteObjectHook(HGDIOBJ h);

    void** m_pSlot = nullptr;
    void* m_pOriginal = nullptr;
    std::vector<HDC> m_dcs;
    int m_deleted = 0;
    int m_deletedWhileSelected = 0;
};
