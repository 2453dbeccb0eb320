#pragma once
// Large tables built in one go: on the machines we run on, the first touch of
// each fresh 4 KiB page costs more than the work done in it, and the address
// index touches about 100 MB. Backing the large arrays by 2 MiB pages where the
// kernel allows it turns thousands of page faults into a few dozen.
#include <cstddef>
#include <vector>

namespace tavoru::engine {

// Asks for huge pages over the whole 2 MiB pages inside [data, data + bytes);
// only a hint, and only worth it before the memory is first written.
void advise_huge_pages(const void* data, std::size_t bytes);

// v.reserve(n), the fresh buffer advised as above.
template <class T>
void reserve_with_huge_pages(std::vector<T>& v, std::size_t n) {
  v.reserve(n);
  advise_huge_pages(v.data(), v.capacity() * sizeof(T));
}

}  // namespace tavoru::engine
