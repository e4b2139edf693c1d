/*
 * Visits each loaded object and advises the kernel to drop the pages of LLVM's executable
 * segments. DropCode is the callback for one object and adds to a byte total that
 * DropShaderCompilerCode owns and passes in by pointer.
 */
#include "app/render/compiler_pages.h"

#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string_view>

namespace mordane
{
namespace
{
// Text relocated in place would be private copies, not the file's pages: never dropped.
bool HasTextRelocations(const dl_phdr_info& info)
{
    for (int i = 0; i < info.dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& ph = info.dlpi_phdr[i];
        if (ph.p_type != PT_DYNAMIC)
        {
            continue;
        }
        for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + ph.p_vaddr); d->d_tag != DT_NULL;
             ++d)
        {
            // The mark can be a tag of its own or a bit in the flags entry, so both forms are
            // checked.
            if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL) != 0))
            {
                return true;
            }
        }
    }
    return false;
}

int DropCode(dl_phdr_info* info, std::size_t, void* dropped)
{
    const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
    if (name.find("libLLVM") == std::string_view::npos || HasTextRelocations(*info))
    {
        // Zero tells dl_iterate_phdr to go on to the next object; any other value would end the
        // walk.
        return 0;
    }
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    for (int i = 0; i < info->dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        // Only read-only code: its relocated data and anything written stay as they are.
        if (ph.p_type != PT_LOAD || (ph.p_flags & PF_X) == 0 || (ph.p_flags & PF_W) != 0)
        {
            continue;
        }
        // The advice works on whole pages, so the start rounds down and the end up: with 4096-byte
        // pages, 0x1234 to 0x3010 becomes 0x1000 to 0x4000, counted as 12288 bytes.
        const std::uintptr_t begin = (info->dlpi_addr + ph.p_vaddr) & ~(page - 1);
        const std::uintptr_t end = (info->dlpi_addr + ph.p_vaddr + ph.p_memsz + page - 1) & ~(page - 1);
        if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) == 0)
        {
            *static_cast<unsigned long*>(dropped) += end - begin;
        }
    }
    return 0;
}
} // namespace

unsigned long DropShaderCompilerCode()
{
    unsigned long dropped = 0;
    dl_iterate_phdr(&DropCode, &dropped);
    return dropped;
}

} // namespace mordane
