// The partition allocator: all dynamic memory of the program, taken from the
// one partition between the static data and the stack of the data segment.
//
// A block is named by a handle cell: a 16-bit word at a fixed address of the
// data segment (machine/dataseg.h gives each subsystem an area), never inside
// the partition. Callers pass the cell's address; the allocator writes the
// block's data address into the cell and keeps the cell's address in the
// block, so that compaction can slide blocks together and rewrite the cell.
// Every address here is an offset in the data segment.
//
// A data address stays valid only until the next r_palloc, r_salloc or
// r_pcompact: read the cell again after every allocation. Typical use:
//
//   constexpr uint16_t kTextCell = kLessonCellsOffset + 2;
//   if (r_palloc(kTextCell, 202) == 0) return;      // no room
//   char* text = BlockText(kTextCell);              // good until the next allocation
//   ...
//   FreeHeld(kTextCell);
#pragma once

#include <cstdint>

// Header bytes in front of every block's data.
constexpr uint16_t kBlockHeaderBytes = 6;
// Room kept free below the stack when the partition is made.
constexpr uint16_t kStackReserve = 0x300;

// Trace switch: with this bit set in MmDebugFlags every routine shows its
// name and arguments in the message window. Nothing in the program sets it.
constexpr uint16_t kMmTrace = 2;
extern uint16_t MmDebugFlags;
// Set by every free, cleared by compaction: whether there are gaps to close.
extern uint8_t MmFreedFlag;

// Makes the one partition on first use; the allocators call it themselves.
void r_pinit();
// Adds [address, address + size) as a further partition.
void r_pinsert(uint16_t address, uint16_t size);
// First fit without compaction. Returns the data address, also stored into
// the cell at handle; on failure the cell is set to 0 and 0 is returned.
uint16_t r_paalloc(uint16_t handle, uint16_t nbytes);
// r_paalloc; when that fails, compaction and one more try.
uint16_t r_palloc(uint16_t handle, uint16_t nbytes);
// Called by r_palloc when even compaction leaves no room: a holder of
// memory it can do without (the picture cache) frees it and returns true,
// and the request is tried once more. nullptr: nobody gives way.
using GiveWayFn = bool (*)();
extern GiveWayFn PartitionGiveWay;
// The same as r_palloc (the entry of file loading, sections and music).
uint16_t r_salloc(uint16_t handle, uint16_t nbytes);
// Frees the block that the cell owns and sets the cell to 0. A cell that owns
// no block is a fatal error: test a cell that may hold 0 first (FreeHeld).
void r_pfree(uint16_t handle);
// Slides the blocks in use together and rewrites their cells.
void r_pcompact();
// Returns only if every partition is sound; otherwise a fatal error.
void R_PCHECK();
// Shows one block ("partition", its address, " size", " owner") on a line.
void r_pdump(uint16_t block);
// Shows every block of every partition, terminators included.
void r_pdumpall();

// The data address that the cell at handle holds, or 0.
uint16_t CellValue(uint16_t handle);
// The number of data bytes of the cell's block (at least what was asked
// for), or 0 when the cell holds no block.
uint16_t BlockLength(uint16_t handle);
// A host pointer to the cell's block data for the current moment (nullptr
// when the cell holds 0). Invalid after the next allocation or compaction.
uint8_t* BlockPointer(uint16_t handle);
char* BlockText(uint16_t handle);
// A host pointer to length bytes at any data address; nullptr when they do
// not fit in the segment.
uint8_t* DataPointer(uint16_t address, uint16_t length);
// Frees the cell's block if it holds one.
void FreeHeld(uint16_t handle);

// Back to the load state: no partition, every handle cell 0.
void ResetPartitions();
