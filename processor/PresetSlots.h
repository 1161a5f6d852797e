#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>

/** The stored parameter tree and the name of each preset slot (0 is A, 1 is B).

    The message thread, host threads and the audio thread (during a switch) all use the slots,
    so trees and names are handed over under a spin lock that the audio thread only ever tries.
    The modified mark ("*" before a name) is a flag of its own, so that a parameter change on
    any thread can set it without allocating or locking. Stored trees are deep copies that no
    one else edits. */
class PresetSlots
{
public:
    PresetSlots();

    /** The name as shown: with a leading "*" once the slot has been modified. */
    juce::String getName (int slot) const;

    /** A new name, without the modified mark. */
    void setName (int slot, const juce::String& name);

    /** Puts "*" before the name (never twice). Lock-free, no allocation. */
    void markModified (int slot) noexcept;

    /** The slot's stored tree; invalid until something was stored. */
    juce::ValueTree getTree (int slot) const;

    void setTree (int slot, const juce::ValueTree& tree);

    /** For the audio thread: stores leavingState into the slot being left and hands back the
        entering slot's stored tree. False, changing nothing, when another thread holds the slots. */
    bool trySwap (int leavingSlot, const juce::ValueTree& leavingState, int enteringSlot, juce::ValueTree& enteringTree);

private:
    static size_t index (int slot) noexcept { return slot == 0 ? 0u : 1u; }

    mutable juce::SpinLock lock;
    std::array<juce::String, 2> names;
    std::array<juce::ValueTree, 2> trees;
    std::array<std::atomic<bool>, 2> modified;

    JUCE_DECLARE_NON_COPYABLE (PresetSlots)
};
