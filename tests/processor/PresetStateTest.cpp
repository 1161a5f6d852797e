/*
 * Covers how the processor saves and restores its state, and how its two preset slots A and B
 * behave. Saved state is a framed block: a four-byte tag, a little-endian 32-bit length, one line
 * of UTF-8 XML and a closing zero byte. The helpers here read that text back and build such blocks
 * from hand-written XML. requestSlotSwitch only flags a switch, and the next processed block
 * carries it out, so tests call runBlock in between. After a load, a window that timerCallback
 * closes keeps edits from adding the leading asterisk to the preset name.
 */
#include <gtest/gtest.h>

#include "ProcessorTestHelpers.h"

#include <chrono>
#include <future>

using namespace ProcessorTestHelpers;

namespace
{
juce::String xmlText (const juce::MemoryBlock& block)
{
    // Skips the 8 header bytes and drops the closing zero byte, hence size minus 9; for example, a
    // 100-byte block yields 91 bytes of text. Callers need a block longer than 9 bytes, which the
    // first test asserts before calling this.
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
}

juce::MemoryBlock blockOf (const juce::String& xml)
{
    juce::MemoryBlock block;
    // The length counts only the UTF-8 bytes of the text, not the header or the closing zero. It
    // is stored little-endian whatever the machine's byte order.
    const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) xml.getNumBytesAsUTF8());
    block.append ("VC2!", 4);
    block.append (&length, 4);
    block.append (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
    // Appends the single zero byte that closes every block.
    block.append ("", 1);
    return block;
}

void restore (QenCorvantaAudioProcessor& processor, const juce::MemoryBlock& block)
{
    // Passes the block unchanged, so malformed blocks reach setStateInformation exactly as built.
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

/** Runs the call on another thread and ends the test run if it does not return in time. */
template <typename Function>
void withinTimeLimit (const char* what, Function&& function)
{
    // Runs on its own thread, so a call that never returns is detected instead of stalling the
    // whole run.
    auto done = std::async (std::launch::async, std::forward<Function> (function));

    if (done.wait_for (std::chrono::seconds (20)) != std::future_status::ready)
    {
        ADD_FAILURE() << what << ": did not return within 20 s";
        std::fflush (stdout);
        // A stuck worker thread cannot be cancelled, and the future's destructor would wait for
        // it. The process is therefore ended at once, after the failure message is flushed.
        std::_Exit (1);
    }
}

juce::String param (const char* id, const juce::String& value)
{
    return juce::String ("<PARAM id=\"") + id + "\" value=\"" + value + "\"/>";
}

class PresetStateTest : public ::testing::Test
{
protected:
    // Every test starts from a prepared processor, because slot switches are only carried out
    // inside processed blocks.
    void SetUp() override { prepare (processor); }

    QenCorvantaAudioProcessor processor;
};
} // namespace

TEST_F (PresetStateTest, AFreshInstanceWritesTheFrameworkBlockWithSlotB)
{
    const auto block = saveState (processor);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());

    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (bytes), 4), "VC2!");
    // The length must cover everything between the 8-byte header and the closing zero byte.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) block.getSize() - 9) << "length field";
    EXPECT_EQ (bytes[block.getSize() - 1], 0) << "closing zero byte";

    const auto text = xmlText (block);
    EXPECT_FALSE (text.containsChar ('\n')) << "the XML is written on one line";
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Corvanta ")) << text;

    const auto xml = juce::XmlDocument::parse (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("Version"), "1.0.3");
    EXPECT_EQ (xml->getStringAttribute ("ActivePreset"), "0");
    EXPECT_EQ (xml->getStringAttribute ("PresetName"), "Default");

    // Twelve parameter children come first, then one slot element. Only B is written as a slot,
    // because A's contents are the live parameters themselves.
    ASSERT_EQ (xml->getNumChildElements(), 13);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (xml->getChildElement (i)->getTagName(), "PARAM") << "child " << i;

    const auto* slotB = xml->getChildElement (12);
    EXPECT_EQ (slotB->getTagName(), "PresetB");
    ASSERT_EQ (slotB->getNumChildElements(), 1);
    const auto* stored = slotB->getFirstChildElement();
    // With nothing stored in B yet, the saved slot holds a copy of the live tree, whose name is
    // present but empty.
    EXPECT_EQ (stored->getTagName(), "Corvanta") << "an empty slot B holds the live tree";
    EXPECT_TRUE (stored->hasAttribute ("PresetName"));
    EXPECT_EQ (stored->getStringAttribute ("PresetName"), "");
    EXPECT_EQ (stored->getNumChildElements(), 12);
}

TEST_F (PresetStateTest, RoundTripKeepsBothSlotsNamesAndTheActiveIndex)
{
    setParameter (processor, "freqParam", 1000.0f);
    processor.presetSlots.setName (0, "Warm");
    // The switch to B is only requested here. runBlock carries it out, storing A with freq 1000
    // and the name Warm, and making B live.
    processor.requestSlotSwitch();
    runBlock (processor);
    setParameter (processor, "widthParam", 30.0f);
    setParameter (processor, "modeParam", 1.0f);
    processor.presetSlots.setName (1, "Narrow");

    const auto saved = saveState (processor);

    QenCorvantaAudioProcessor restored;
    prepare (restored);
    restore (restored, saved);

    EXPECT_EQ (restored.activePresetSlot.load(), 1);
    EXPECT_EQ (restored.presetSlots.getName (0), "Warm");
    EXPECT_EQ (restored.presetSlots.getName (1), "Narrow");
    EXPECT_FLOAT_EQ (getParameter (restored, "widthParam"), 30.0f);
    EXPECT_FLOAT_EQ (getParameter (restored, "modeParam"), 1.0f);
    EXPECT_FLOAT_EQ (getParameter (restored, "freqParam"), 1000.0f);
    // Byte-for-byte equality shows that the restore loses nothing the save writes.
    EXPECT_EQ (saveState (restored), saved) << "the restored instance writes the same block";

    // Slot A holds the settings it had when it was left.
    restored.requestSlotSwitch();
    runBlock (restored);
    EXPECT_FLOAT_EQ (getParameter (restored, "widthParam"), 100.0f);
    EXPECT_FLOAT_EQ (getParameter (restored, "modeParam"), 0.0f);
    // Freq 1000 was set in A before the first switch, so it carries over. Width and mode are back
    // at their defaults because they were only changed in B.
    EXPECT_FLOAT_EQ (getParameter (restored, "freqParam"), 1000.0f);
}

TEST_F (PresetStateTest, SwitchingIntoAnEmptySlotKeepsTheParametersAndMarksAtOnce)
{
    setParameter (processor, "widthParam", 40.0f);
    processor.requestSlotSwitch();
    // The name follows the request at once, before the block that carries out the switch.
    EXPECT_EQ (processor.presetSlots.getName (1), "") << "the editor shows the new slot's name at once";
    runBlock (processor);

    EXPECT_FLOAT_EQ (getParameter (processor, "widthParam"), 40.0f) << "an empty slot starts as a copy";
    EXPECT_FALSE (processor.presetJustLoaded.load());

    setParameter (processor, "gainParam", 2.0f);
    // A leading asterisk on the active slot's name marks a change, so an empty name becomes just
    // "*".
    EXPECT_EQ (processor.presetSlots.getName (1), "*") << "nothing was loaded, so the first change marks B";
    setParameter (processor, "gainParam", 3.0f);
    EXPECT_EQ (processor.presetSlots.getName (1), "*") << "the mark is never doubled";
}

TEST_F (PresetStateTest, SwitchingIntoAStoredSlotLoadsItInsideTheJustLoadedWindow)
{
    setParameter (processor, "widthParam", 40.0f);
    processor.requestSlotSwitch(); // to B
    runBlock (processor);
    setParameter (processor, "widthParam", 70.0f);
    // Calls the timer callback so that no just-loaded window stays open before switching back.
    processor.timerCallback();

    processor.requestSlotSwitch(); // back to A
    runBlock (processor);

    EXPECT_FLOAT_EQ (getParameter (processor, "widthParam"), 40.0f);
    EXPECT_TRUE (processor.presetJustLoaded.load());
    // A was marked when width was set to 40 before the first switch, and its stored copy keeps
    // that mark.
    EXPECT_EQ (processor.presetSlots.getName (0), "*Default") << "A was modified before the first switch";

    processor.presetSlots.setName (0, "Default");
    setParameter (processor, "gainParam", 1.0f);
    // While presetJustLoaded is set, parameter changes leave the name alone. The window closes on
    // the next timerCallback.
    EXPECT_EQ (processor.presetSlots.getName (0), "Default") << "changes inside the window do not mark";

    processor.timerCallback();
    EXPECT_FALSE (processor.presetJustLoaded.load());
    setParameter (processor, "gainParam", 2.0f);
    EXPECT_EQ (processor.presetSlots.getName (0), "*Default");

    // B kept what it had when it was left.
    processor.requestSlotSwitch();
    runBlock (processor);
    EXPECT_FLOAT_EQ (getParameter (processor, "widthParam"), 70.0f);
}

TEST_F (PresetStateTest, TwoSwitchRequestsBeforeABlockChangeNothing)
{
    setParameter (processor, "widthParam", 40.0f);
    processor.requestSlotSwitch(); // to B, stores A
    runBlock (processor);
    setParameter (processor, "widthParam", 70.0f);

    // Two requests before any block leave no switch pending, so the block keeps B live and A's
    // stored copy intact.
    processor.requestSlotSwitch();
    processor.requestSlotSwitch();
    runBlock (processor);

    EXPECT_EQ (processor.activePresetSlot.load(), 1);
    EXPECT_FLOAT_EQ (getParameter (processor, "widthParam"), 70.0f) << "B's live settings survive";

    processor.requestSlotSwitch();
    runBlock (processor);
    EXPECT_FLOAT_EQ (getParameter (processor, "widthParam"), 40.0f) << "A's stored settings survive";
}

TEST_F (PresetStateTest, ASaveBetweenTheRequestAndTheSwitchLosesNeitherSlot)
{
    setParameter (processor, "widthParam", 40.0f);
    processor.requestSlotSwitch(); // to B, stores A at 40
    runBlock (processor);
    setParameter (processor, "widthParam", 70.0f);

    processor.requestSlotSwitch(); // back to A, not yet carried out
    // The save happens while a switch is still pending. The restored instance comes up as if the
    // switch had run: A live at 40 and B stored at 70.
    const auto saved = saveState (processor);

    QenCorvantaAudioProcessor restored;
    prepare (restored);
    restore (restored, saved);

    EXPECT_EQ (restored.activePresetSlot.load(), 0);
    EXPECT_FLOAT_EQ (getParameter (restored, "widthParam"), 40.0f) << "A's settings are live";
    restored.requestSlotSwitch();
    runBlock (restored);
    EXPECT_FLOAT_EQ (getParameter (restored, "widthParam"), 70.0f) << "B's settings were stored";
}

TEST_F (PresetStateTest, ARestoreClearsAPendingSwitch)
{
    const auto saved = saveState (processor);
    setParameter (processor, "widthParam", 40.0f);
    processor.requestSlotSwitch();

    // The restore drops the pending request, so the following block does not switch away from the
    // restored slot.
    restore (processor, saved);
    EXPECT_FALSE (processor.abSwitchRequested.load());
    runBlock (processor);

    EXPECT_EQ (processor.activePresetSlot.load(), 0);
    EXPECT_FLOAT_EQ (getParameter (processor, "widthParam"), 100.0f);
}

TEST_F (PresetStateTest, ARestoreOpensTheJustLoadedWindow)
{
    const auto saved = saveState (processor);
    restore (processor, saved);

    EXPECT_TRUE (processor.presetJustLoaded.load());
    // The restore starts the timer whose callback closes the just-loaded window. Until then, edits
    // leave the name unmarked.
    EXPECT_TRUE (processor.isTimerRunning());
    setParameter (processor, "gainParam", 1.0f);
    EXPECT_EQ (processor.presetSlots.getName (0), "Default");
}

TEST_F (PresetStateTest, ForeignValuesNeverReachTheParameters)
{
    const juce::String root = "<Corvanta ActivePreset=\"0\" PresetName=\"Odd\">";
    // Each entry exercises one rule. NaN, infinity and non-numeric text are dropped, and
    // out-of-range values are clamped. A repeated id keeps its first entry, an unknown id is
    // ignored, and a PresetB holding only text is no slot.
    const auto xml = root
                     + param ("freqParam", "nan") + param ("widthParam", "99999") + param ("gainParam", "abc")
                     + param ("inputParam", "inf") + param ("outputParam", "-5") + param ("outputParam", "7")
                     + param ("noSuchParam", "1") + param ("monMsParam", "2")
                     + "<PresetB>text in place of a slot</PresetB></Corvanta>";

    // These values, set before the restore, show that dropped entries fall back to the default,
    // not to the previous live value.
    setParameter (processor, "freqParam", 500.0f);
    setParameter (processor, "gainParam", 3.0f);
    setParameter (processor, "widthParam", 20.0f);
    restore (processor, blockOf (xml));

    // A dropped entry counts as missing, which the parameter state reads as the default.
    EXPECT_FLOAT_EQ (getParameter (processor, "freqParam"), 300.0f) << "NaN is dropped";
    EXPECT_FLOAT_EQ (getParameter (processor, "widthParam"), 100.0f) << "out of range is clamped";
    EXPECT_FLOAT_EQ (getParameter (processor, "gainParam"), 0.0f) << "text is dropped";
    EXPECT_FLOAT_EQ (getParameter (processor, "inputParam"), 0.0f) << "Inf is dropped";
    EXPECT_FLOAT_EQ (getParameter (processor, "outputParam"), -5.0f) << "the first of two entries counts";
    EXPECT_FLOAT_EQ (getParameter (processor, "monMsParam"), 2.0f);
    EXPECT_EQ (processor.presetSlots.getName (0), "Odd");
    EXPECT_FALSE (processor.presetSlots.getTree (1).isValid()) << "a text node is no slot";

    const auto saved = juce::XmlDocument::parse (xmlText (saveState (processor)));
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getTagName(), "Corvanta");
    // Dropped and unknown entries do not reappear in the next save.
    EXPECT_EQ (saved->getNumChildElements(), 13) << "twelve parameters and one slot, nothing foreign";
}

TEST_F (PresetStateTest, SlotDataComesOnlyFromWellFormedSlots)
{
    // Stores a named tree in B, so each case shows whether the bad block overwrote it.
    processor.presetSlots.setTree (1, processor.valueTreeState.copyState());
    processor.presetSlots.setName (1, "Kept");
    const auto fresh = saveState (processor);

    struct Case
    {
        const char* what;
        juce::String xml;
        int expectedActive;
        const char* expectedNameB;
    };

    // An ActivePreset outside 0 and 1, one that is not a number, or one that is missing leaves A
    // active and B untouched. A slot whose child is not a Corvanta tree is ignored. The last row
    // shows that tag names match regardless of letter case, because its lower-case slot is
    // accepted and renames B.
    const Case cases[] = {
        { "a foreign element in the slot", "<Corvanta ActivePreset=\"0\"><PresetB><Other PresetName=\"X\"/></PresetB></Corvanta>", 0, "Kept" },
        { "ActivePreset 2", "<Corvanta ActivePreset=\"2\" PresetName=\"X\"><PresetA><Corvanta PresetName=\"Y\"/></PresetA></Corvanta>", 0, "Kept" },
        { "ActivePreset not a number", "<Corvanta ActivePreset=\"x\" PresetName=\"X\"/>", 0, "Kept" },
        { "ActivePreset -1", "<Corvanta ActivePreset=\"-1\" PresetName=\"X\"/>", 0, "Kept" },
        { "no ActivePreset", "<Corvanta PresetName=\"X\"/>", 0, "Kept" },
        { "a slot in other letter case", "<corvanta ActivePreset=\"0\"><presetb><CORVANTA PresetName=\"Low\"/></presetb></corvanta>", 0, "Low" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Restoring the fresh block first resets B to Kept, so every case starts from the same
        // state.
        restore (processor, fresh);
        restore (processor, blockOf (c.xml));

        EXPECT_EQ (processor.activePresetSlot.load(), c.expectedActive);
        EXPECT_EQ (processor.presetSlots.getName (1), c.expectedNameB);

        const auto saved = juce::XmlDocument::parse (xmlText (saveState (processor)));
        ASSERT_NE (saved, nullptr);
        // Even when the block's root tag uses a different letter case, the saved root stays
        // Corvanta.
        EXPECT_EQ (saved->getTagName(), "Corvanta") << "the state type never changes";
    }
}

TEST_F (PresetStateTest, MalformedAndHostileBlocksChangeNothing)
{
    setParameter (processor, "widthParam", 55.0f);
    processor.presetSlots.setName (0, "Mine");
    const auto before = saveState (processor);

    const auto good = xmlText (before);
    // Each variant changes one thing in the good block: a tag byte, the length field or the size.
    juce::MemoryBlock wrongMagic = before;
    static_cast<char*> (wrongMagic.getData())[1] = 'X';
    juce::MemoryBlock truncated (before.getData(), before.getSize() / 2);
    juce::MemoryBlock lengthTooLarge = before;
    // The largest positive signed 32-bit value, far more than the block holds.
    const auto huge = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x7fffffff);
    lengthTooLarge.copyFrom (&huge, 4, 4);
    juce::MemoryBlock negativeLength = before;
    // Only the top bit is set, so the length is negative when read as a signed 32-bit value.
    const auto negative = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x80000000);
    negativeLength.copyFrom (&negative, 4, 4);

    // 100000 nested, unclosed PresetB tags; the call must return in time and leave the state
    // unchanged.
    const auto deep = juce::String::repeatedString ("<PresetB>", 100000);

    // Each entity repeats the one before it ten times, so e stands for 100000 characters and
    // PresetName for 800000. The call must still return within the time limit and leave the state
    // unchanged.
    const juce::String laughs = "<?xml version=\"1.0\"?><!DOCTYPE Corvanta [<!ENTITY a \"aaaaaaaaaa\">"
                                "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                                "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
                                "<Corvanta PresetName=\"&e;&e;&e;&e;&e;&e;&e;&e;\"/>";

    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
    };

    const Case cases[] = {
        { "empty", {} },
        { "eight bytes", juce::MemoryBlock (before.getData(), 8) },
        { "wrong magic", wrongMagic },
        { "truncated", truncated },
        { "length claims more than there is, text cut", juce::MemoryBlock (lengthTooLarge.getData(), lengthTooLarge.getSize() / 2) },
        { "negative length", negativeLength },
        { "not XML", blockOf ("hello there") },
        { "wrong root", blockOf ("<Other ActivePreset=\"1\" PresetName=\"X\">" + param ("widthParam", "0") + "</Other>") },
        { "entity expansion", blockOf (laughs) },
        { "external entity", blockOf ("<!DOCTYPE Corvanta SYSTEM \"file:///etc/passwd\"><Corvanta>" + param ("widthParam", "0") + "</Corvanta>") },
        { "deep nesting", blockOf ("<Corvanta ActivePreset=\"0\">" + deep) },
        { "larger than any real state", blockOf ("<Corvanta PresetName=\"" + juce::String::repeatedString ("x", 2 << 20) + "\"/>") },
        { "random bytes", []
            { juce::MemoryBlock b (4096); juce::Random r (7); r.fillBitsRandomly (b.getData(), b.getSize()); return b; }() },
        { "good text behind a wrong magic", [&good]
            { auto b = blockOf (good); static_cast<char*> (b.getData())[3] = '?'; return b; }() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        withinTimeLimit (c.what, [this, &c]
            { processor.setStateInformation (c.block.getData(), (int) c.block.getSize()); });

        // Every case must leave the saved block identical and must not open the just-loaded
        // window.
        EXPECT_EQ (saveState (processor), before) << "the state changed";
        EXPECT_FALSE (processor.presetJustLoaded.load());
    }
}

TEST_F (PresetStateTest, EveryParameterChangeMarksTheActiveName)
{
    // Mixes a toggle, choice parameters and a continuous one, showing that the name mark and
    // coefficientsDirty are set for each of them.
    const std::pair<const char*, float> changes[] = {
        { "bypassParam", 1.0f }, { "monSourceParam", 2.0f }, { "monMsParam", 1.0f }, { "monFocusParam", 1.0f }, { "freqParam", 800.0f }
    };

    for (const auto& [id, value] : changes)
    {
        processor.presetSlots.setName (0, "Preset");
        setParameter (processor, id, value);
        EXPECT_EQ (processor.presetSlots.getName (0), "*Preset") << id;
        EXPECT_TRUE (processor.coefficientsDirty.load()) << id;
    }
}
