/*
 * Checks that the editor and its preset controls paint to match bundled images, and writes PNG
 * pictures of editor states for review. Painting is compared pixel by pixel with images decoded
 * from BinaryData, at scale 1 and at larger scales, through the ControlTest rendering helpers. The
 * popup label's leave rule is checked by calling its handlers directly. Editors of two processors
 * are also made and destroyed many times while JUCE assertion failures are collected.
 */
#include "EditorTestHelpers.h"

#include "BinaryData.h"

using EditorTest::EditorFixture;
using EditorTest::mouseAt;

namespace
{
/** Where review pictures go: CORVANTA_GALLERY_DIR, else beside the test program. */
juce::File pictureFile (const juce::String& name)
{
    if (const auto* folder = std::getenv ("CORVANTA_GALLERY_DIR"))
        return juce::File (folder).getChildFile (name);

    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile (name);
}

juce::Image decoded (const void* data, int size)
{
    // ImageCache holds decoded images for a while, so repeated calls with the same data can return
    // the cached one.
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

TEST_F (EditorFixture, PaintsTheBackgroundAtTheDensityOfTheDisplay)
{
    auto& e = openEditor();

    const auto single = decoded (BinaryData::editorBackground_png, BinaryData::editorBackground_pngSize);
    const auto twin = decoded (BinaryData::editorBackground2x_png, BinaryData::editorBackground2x_pngSize);

    // Painted alone, without the children: a free spot of the panel is the background's pixel.
    const auto atOne = ControlTest::renderAt (863, 445, 1.0f, [&] (juce::Graphics& g)
        { e.paint (g); });
    const auto atTwo = ControlTest::renderAt (863, 445, 2.0f, [&] (juce::Graphics& g)
        { e.paint (g); });

    // Each spot is read at its own coordinates at scale 1 and at doubled ones at scale 2: (400,
    // 420) is compared at (800, 840) in both the render and the 2x background.
    for (const auto& spot : { juce::Point<int> { 5, 200 }, { 400, 420 }, { 700, 250 } })
    {
        EXPECT_EQ (ControlTest::argbAt (atOne, spot.x, spot.y), ControlTest::argbAt (single, spot.x, spot.y));
        EXPECT_EQ (ControlTest::argbAt (atTwo, spot.x * 2, spot.y * 2), ControlTest::argbAt (twin, spot.x * 2, spot.y * 2));
    }

    // The preset field behind the label.
    EXPECT_EQ (ControlTest::argbAt (atOne, 328, 20), 0xff212121u);

    // Nothing is drawn while the about box shows.
    e.aboutBox.setVisible (true);
    const auto covered = ControlTest::renderAt (863, 445, 1.0f, [&] (juce::Graphics& g)
        { e.paint (g); });
    EXPECT_TRUE (ControlTest::isTransparent (covered, { 0, 0, 863, 445 }));
}

TEST (PresetArrows, DrawTheirPictureOnTheDarkField)
{
    PresetNextButton next;
    PresetPrevButton prev;

    struct Row
    {
        juce::Button* button;
        bool down;
        // The 1.1 row expects the 2x picture, so a scale between 1 and 2 is checked against the
        // larger image reduced to fit.
        float scale;
        const void* data;
        int size;
    };

    const Row rows[] {
        { &next, false, 1.0f, BinaryData::presetNext_png, BinaryData::presetNext_pngSize },
        { &next, true, 1.0f, BinaryData::presetNextDown_png, BinaryData::presetNextDown_pngSize },
        { &next, false, 1.1f, BinaryData::presetNext2x_png, BinaryData::presetNext2x_pngSize },
        { &prev, false, 1.0f, BinaryData::presetPrev_png, BinaryData::presetPrev_pngSize },
        { &prev, true, 2.0f, BinaryData::presetPrevDown2x_png, BinaryData::presetPrevDown2x_pngSize },
    };

    for (const auto& row : rows)
    {
        // The same bounds as the 21 by 18 rectangle that the expected picture is drawn into.
        row.button->setBounds (0, 0, 21, 18);
        row.button->setState (row.down ? juce::Button::buttonDown : juce::Button::buttonNormal);

        const auto image = ControlTest::render (*row.button, row.scale);
        auto expected = juce::Image (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
        {
            juce::Graphics g (expected);
            // With the transform, the 21 by 18 rectangle covers 42 by 36 pixels at scale 2.
            g.addTransform (juce::AffineTransform::scale (row.scale));
            g.fillAll (juce::Colour (0xff212121));
            // A picture larger than the rectangle, like the 2x ones, is shrunk to fit; a smaller
            // one keeps its size.
            g.drawImage (decoded (row.data, row.size), { 0.0f, 0.0f, 21.0f, 18.0f }, juce::RectanglePlacement::onlyReduceInSize);
        }

        // compareImages gives an empty string when the images match; the scale and state label the
        // failing row.
        EXPECT_EQ (ControlTest::compareImages (image, expected), "") << row.scale << (row.down ? " down" : "");
    }
}

TEST (PresetPopupLabel, LeavesOnlyWhenThePointerIsOutsideItsRectangle)
{
    PresetPopupLabel label;
    label.setBounds (0, 0, 226, 20);

    // Empty hooks ignore the pointer.
    label.mouseEnter (mouseAt (label, { 5.0f, 5.0f }));
    label.mouseDown (mouseAt (label, { 5.0f, 5.0f }));
    label.mouseExit (mouseAt (label, { 300.0f, 5.0f }));

    int entered = 0, exited = 0, pressed = 0;
    label.onMouseEnter = [&]
    { ++entered; };
    label.onMouseExit = [&]
    { ++exited; };
    label.onMouseDown = [&]
    { ++pressed; };

    label.mouseEnter (mouseAt (label, { 5.0f, 5.0f }));
    label.mouseDown (mouseAt (label, { 5.0f, 5.0f }));
    EXPECT_EQ (entered, 1);
    EXPECT_EQ (pressed, 1);

    struct Row
    {
        juce::Point<float> at;
        bool leaves;
    };

    // The rectangle counts its right and bottom edges as inside: (226, 20) with width 226 and
    // height 20 does not leave, while one unit past any edge, such as (227, 5), (5, -1) or (5,
    // 21), does.
    const Row rows[] { { { 226.0f, 20.0f }, false }, { { 0.0f, 0.0f }, false }, { { 200.0f, 10.0f }, false }, { { 227.0f, 5.0f }, true }, { { 5.0f, -1.0f }, true }, { { 5.0f, 21.0f }, true } };

    for (const auto& row : rows)
    {
        exited = 0;
        label.mouseExit (mouseAt (label, row.at));
        EXPECT_EQ (exited, row.leaves ? 1 : 0) << row.at.toString();
    }
}

TEST_F (EditorFixture, ComesAndGoesCleanlyWithTwoEditorsAlive)
{
    EditorTest::AssertionCounter logger;

    // A second processor with the same fakes, so both editors use the scripted services.
    QenCorvantaAudioProcessor other;
    fakes.install (other.services);
    ProcessorTestHelpers::prepare (other);

    for (int round = 0; round < 200; ++round)
    {
        // Made without openEditor, so the fixture's editor field stays empty and both editors are
        // destroyed within this round.
        auto a = makeEditor();
        std::unique_ptr<juce::AudioProcessorEditor> b (other.createEditor());

        // Only rounds 0, 20, ..., 180, ten in all, wait the 30 ms.
        if (round % 20 == 0)
            EditorTest::pumpFor (30); // let timers and the version reply run

        ControlTest::pumpMessages();
        a.reset();
        b.reset();
    }

    ControlTest::pumpMessages();
    EXPECT_TRUE (logger.failures.isEmpty()) << logger.failures.joinIntoString ("\n");
}

TEST_F (EditorFixture, WritesReviewPictures)
{
    auto& e = openEditor();

    struct State
    {
        const char* name;
        std::function<void()> set;
    };

    // The states are applied in order and never undone, so each later picture also carries the
    // earlier changes.
    const State states[] {
        { "defaults", [] {} },
        { "flat-harmonics-delta", [&]
            {
                ProcessorTestHelpers::setParameter (processor, ParameterIDs::mode, 1.0f);
                ProcessorTestHelpers::setParameter (processor, ParameterIDs::harmDrive, 50.0f);
                ProcessorTestHelpers::setParameter (processor, ParameterIDs::monSource, 2.0f);
                processor.harmonics.harmonicsLevel = 0.3f;
            } },
        { "slot-b-modified", [&]
            {
                processor.presetSlots.setName (1, "Punchy Sub");
                processor.presetSlots.markModified (1);
                processor.activePresetSlot = 1;
            } },
    };

    const auto writePictures = [&] (const juce::String& name)
    {
        for (auto scale : { 1.0f, 2.0f })
        {
            const auto picture = ControlTest::render (e, scale);
            const auto file = pictureFile (name + (scale > 1.0f ? "@2x" : "") + ".png");
            // A JUCE FileOutputStream appends to an existing file, so the old picture is deleted
            // first.
            file.deleteFile();
            juce::FileOutputStream out (file);
            // Inside the lambda a failed ASSERT returns only from the lambda; the test goes on to
            // the next state.
            ASSERT_TRUE (out.openedOk());
            ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
        }
    };

    for (const auto& state : states)
    {
        state.set();
        // Gives timers and asynchronous updates time to show the new state before the pictures are
        // taken.
        EditorTest::pumpFor (60);
        writePictures (juce::String ("editor-") + state.name);
    }

    processor.activePresetSlot = 0;

    // The about box, first without and then with the update notice (which stays once shown).
    for (const auto* version : { "", "1.1.0" })
    {
        processor.settings.latestVersion = version;
        e.showAboutBox();

        // A clicked button stays down until it has been painted once and its timer has run.
        ControlTest::render (e, 1.0f);
        EditorTest::pumpFor (150);
        // An empty version names the picture editor-about; 1.1.0 names it editor-about-update.
        writePictures (juce::String ("editor-about") + (*version != 0 ? "-update" : ""));
        // Closed before the next version is set and the box is shown again.
        e.aboutBox.closeButton.triggerClick();
        EditorTest::pumpFor (30);
    }

    processor.settings.latestVersion = {};

    // Showing the box remembered the version; the other tests expect a clean settings file.
    if (auto* file = processor.settings.appProperties.getUserSettings())
    {
        file->removeValue ("lastSeenUpdate");
        file->saveIfNeeded();
    }
}
