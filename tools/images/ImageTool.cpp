/*
 * A command-line tool that renders every catalogue image into a given folder as PNG, plus a
 * contact sheet for review. main checks its single argument and that the typeface and its Bold
 * style are installed. For each catalogue item it renders single density and, for twins, double
 * density, encodes the image, and has findProblem decode and check it against the catalogue; only
 * images that pass are written. Written single-density images are gathered for makeContactSheet.
 * The exit code is 2 for bad usage, 1 for a missing folder or typeface or any failed check or
 * write, and 0 otherwise.
 */
#include "Catalogue.h"
#include "ContactSheet.h"
#include "Painting.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
juce::Image render (const CatalogueImage& item, int scale)
{
    // Opaque items get an RGB image and the rest ARGB; the image is cleared when created.
    juce::Image image (item.opaque ? juce::Image::RGB : juce::Image::ARGB, item.width * scale, item.height * scale, true,
        juce::SoftwareImageType());
    const auto frameHeight = item.getFrameHeight();

    for (int frame = 0; frame < item.frames; ++frame)
    {
        // Each frame gets a fresh Graphics, so transform and clip start over. The transform moves
        // down to the frame and then scales, so drawing works in single-density units from the
        // origin, and the clip keeps it inside its frame. E.g. at scale 2, frame 1 of 30-high
        // frames starts at pixel row 60.
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::translation (0.0f, (float) (frame * frameHeight)).scaled ((float) scale));
        const juce::Rectangle<float> box { 0.0f, 0.0f, (float) item.width, (float) frameHeight };
        g.reduceClipRegion (box.toNearestInt());
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        item.draw (g, box, frame);
    }

    return image;
}

/** Reads the encoded file back: what is written must be what the catalogue says. */
juce::String findProblem (const CatalogueImage& item, int scale, const juce::MemoryBlock& png)
{
    // Checked on the catalogue entry itself, before decoding.
    if (item.frames < 1 || item.height % item.frames != 0)
        return "its height is not a whole number of frames";

    // Decoding the encoded bytes checks what will be written, not the image in memory.
    const auto decoded = juce::ImageFileFormat::loadFrom (png.getData(), png.getSize());

    if (! decoded.isValid())
        return "it does not decode";

    if (decoded.getWidth() != item.width * scale || decoded.getHeight() != item.height * scale)
        return "it is " + juce::String (decoded.getWidth()) + " x " + juce::String (decoded.getHeight()) + ", the catalogue says "
               + juce::String (item.width * scale) + " x " + juce::String (item.height * scale);

    // An opaque item must decode without alpha, and any other item with it.
    if (decoded.hasAlphaChannel() == item.opaque)
        return item.opaque ? "it carries an alpha channel" : "it has no alpha channel";

    return {};
}

bool typefaceIsInstalled()
{
    // Both the family and its Bold style must be present, since bold text is drawn.
    return juce::Font::findAllTypefaceNames().contains (art::typefaceName)
           && juce::Font::findAllTypefaceStyles (art::typefaceName).contains ("Bold");
}

bool write (const juce::File& file, const juce::MemoryBlock& data)
{
    // On failure the path is reported and false returned, so the caller can count it.
    if (file.replaceWithData (data.getData(), data.getSize()))
        return true;

    std::cerr << "Cannot write " << file.getFullPathName() << "\n";
    return false;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "Usage: CorvantaImageTool <resources folder>\n"
                     "Draws every image of the plug-in into the folder, and contact-sheet.png for review.\n";
        return 2;
    }

    // JUCE's GUI support must be set up before fonts and images are used.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    // A relative argument is resolved against the working directory; an absolute one is used as it
    // is.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));

    if (! folder.isDirectory())
    {
        std::cerr << "No folder " << folder.getFullPathName() << "\n";
        return 1;
    }

    // Another typeface would letter every image differently.
    if (! typefaceIsInstalled())
    {
        std::cerr << art::typefaceName << " is not installed (Debian: fonts-dejavu-core)\n";
        return 1;
    }

    std::vector<ContactSheetEntry> sheetEntries;
    auto failures = 0;
    auto written = 0;

    for (const auto& item : getCatalogue())
    {
        // Scale 2 runs only for items with a twin; its file name gets 2x after the name.
        for (int scale = 1; scale <= (item.twin ? 2 : 1); ++scale)
        {
            const auto image = render (item, scale);
            juce::MemoryOutputStream png;
            juce::PNGImageFormat().writeImageToStream (image, png);
            const auto data = png.getMemoryBlock();
            const auto fileName = juce::String (item.name) + (scale == 2 ? "2x" : "") + ".png";

            // A failed check or write skips that file and counts a failure, but the loop goes on,
            // so one run reports every problem.
            if (const auto problem = findProblem (item, scale, data); problem.isNotEmpty())
            {
                std::cerr << "Not written: " << fileName << ": " << problem << "\n";
                ++failures;
                continue;
            }

            if (! write (folder.getChildFile (fileName), data))
            {
                ++failures;
                continue;
            }

            ++written;

            // Only single-density images go on the contact sheet.
            if (scale == 1)
                sheetEntries.push_back ({ &item, image });
        }
    }

    juce::MemoryOutputStream sheet;
    // The sheet is made even when some images failed; those are then missing from it.
    juce::PNGImageFormat().writeImageToStream (makeContactSheet (sheetEntries), sheet);

    if (! write (folder.getChildFile ("contact-sheet.png"), sheet.getMemoryBlock()))
        ++failures;

    std::cout << "Wrote " << written << " images and contact-sheet.png into " << folder.getFullPathName() << "\n";
    return failures == 0 ? 0 : 1;
}
