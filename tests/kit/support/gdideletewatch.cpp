/*
 * Counts pens and fonts deleted by this executable by pointing its import address table slot for
 * gdi32's DeleteObject at a static hook. The hook then forwards every call to the saved original.
 * The constructor installs the hook and the destructor restores the slot, but only if a slot was
 * found. The hook reaches the live watch through file-level globals, so it serves only one watch
 * at a time.
 */
#include "gdideletewatch.h"

#include <cstring>

namespace {

GdiDeleteWatch* g_watch = nullptr;
using DeleteObjectFn = BOOL(WINAPI*)(HGDIOBJ);
DeleteObjectFn g_realDeleteObject = nullptr;

// The import address table entry of this executable that holds the function.
void** FindImportSlot(void* pFunction) {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!dir.VirtualAddress)
        return nullptr;
    auto* imports = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
    for (; imports->Name; ++imports) {
        auto* thunk = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imports->FirstThunk);
        for (; thunk->u1.Function; ++thunk) {
            if (reinterpret_cast<void*>(thunk->u1.Function) == pFunction)
                return reinterpret_cast<void**>(&thunk->u1.Function);
        }
    }
    return nullptr;
}

// The import table may be read-only, so write access is granted only around the store and the old
// protection is put back.
void WriteSlot(void** pSlot, void* value) {
    DWORD oldProtect = 0;
    VirtualProtect(pSlot, sizeof(void*), PAGE_READWRITE, &oldProtect);
    *pSlot = value;
    VirtualProtect(pSlot, sizeof(void*), oldProtect, &oldProtect);
}

} // namespace

GdiDeleteWatch::GdiDeleteWatch() {
    void* real =
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"gdi32.dll"), "DeleteObject"));
    m_pSlot = real ? FindImportSlot(real) : nullptr;
    if (!m_pSlot)
        return;
    m_pOriginal = *m_pSlot;
    g_realDeleteObject = reinterpret_cast<DeleteObjectFn>(m_pOriginal);
    // The global is set before the slot is rewritten, so the first call through the hook already
    // finds the watch.
    g_watch = this;
    WriteSlot(m_pSlot, reinterpret_cast<void*>(&GdiDeleteWatch::DeleteObjectHook));
}

GdiDeleteWatch::~GdiDeleteWatch() {
    if (!m_pSlot)
        return;
    WriteSlot(m_pSlot, m_pOriginal);
    g_watch = nullptr;
}

// The object type is read before the real delete, while the handle still names an object. Both pen
// types are checked as the DC's current OBJ_PEN, and the real function is always called, so
// deletion works as before.
BOOL WINAPI GdiDeleteWatch::DeleteObjectHook(HGDIOBJ h) {
    GdiDeleteWatch* watch = g_watch;
    DWORD type = GetObjectType(h);
    if (watch && (type == OBJ_PEN || type == OBJ_EXTPEN || type == OBJ_FONT)) {
        ++watch->m_deleted;
        for (HDC hdc : watch->m_dcs) {
            UINT kind = type == OBJ_FONT ? OBJ_FONT : OBJ_PEN;
            if (GetCurrentObject(hdc, kind) == h) {
                ++watch->m_deletedWhileSelected;
                break;
            }
        }
    }
    return g_realDeleteObject(h);
}
