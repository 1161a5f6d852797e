/*
 * Holds a name and a tree for each of two slots behind one spin lock, with each slot's modified
 * flag kept apart from it in an atomic. trySwap only tries the lock, so its caller gets false
 * instead of waiting; every other method blocks until the lock is free.
 */
#include "PresetSlots.h"

PresetSlots::PresetSlots()
    : names { juce::String ("Default"), juce::String() }
{
    for (auto& flag : modified)
        flag.store (false);
}

juce::String PresetSlots::getName (int slot) const
{
    juce::String name;
    {
        const juce::SpinLock::ScopedLockType sl (lock);
        name = names[index (slot)];
    }

    // The flag is read after the lock is released, and the startsWith check keeps a name stored
    // with a leading "*" from getting a second one.
    if (modified[index (slot)].load() && ! name.startsWith ("*"))
        return "*" + name;

    return name;
}

void PresetSlots::setName (int slot, const juce::String& name)
{
    const juce::SpinLock::ScopedLockType sl (lock);
    names[index (slot)] = name;
    modified[index (slot)].store (false);
}

void PresetSlots::markModified (int slot) noexcept
{
    modified[index (slot)].store (true);
}

juce::ValueTree PresetSlots::getTree (int slot) const
{
    const juce::SpinLock::ScopedLockType sl (lock);
    return trees[index (slot)];
}

void PresetSlots::setTree (int slot, const juce::ValueTree& tree)
{
    // The deep copy is made before locking, so the allocation does not happen while the lock is
    // held.
    auto copy = tree.createCopy();
    const juce::SpinLock::ScopedLockType sl (lock);
    std::swap (trees[index (slot)], copy);
}

bool PresetSlots::trySwap (int leavingSlot, const juce::ValueTree& leavingState, int enteringSlot, juce::ValueTree& enteringTree)
{
    const juce::SpinLock::ScopedTryLockType sl (lock);

    if (! sl.isLocked())
        return false;

    trees[index (leavingSlot)] = leavingState;
    enteringTree = trees[index (enteringSlot)];
    return true;
}
