/*
 * Builds the init program dump and the factory bank image from InitProgramTable and writes each
 * into the folder named on the command line, then prints both sizes. It exits 2 on a wrong
 * argument count and 1 when either write fails.
 */
#include "synth/InitProgramTable.h"

#include <cstdio>
#include <string>

// Writes the built-in program data from the init program table into a folder
// (the repository's resources/ folder); the output is committed.
namespace
{
    bool writeWhole (const std::string& path, const std::vector<uint8_t>& bytes)
    {
        // Writes to "path.tmp" and renames it over the target, so a failed write leaves any
        // earlier file in place; the temporary file is removed after a short write or a failed
        // close.
        const auto temporary = path + ".tmp";
        auto* file = std::fopen (temporary.c_str(), "wb");

        if (file == nullptr)
            return false;

        const auto written = std::fwrite (bytes.data(), 1, bytes.size(), file);
        const auto closed = std::fclose (file) == 0;

        if (written != bytes.size() || ! closed)
        {
            std::remove (temporary.c_str());
            return false;
        }

        return std::rename (temporary.c_str(), path.c_str()) == 0;
    }
}

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: quillon-progdata RESOURCE_FOLDER\n");
        return 2;
    }

    const std::string folder = argv[1];
    const auto dump = InitProgramTable::makeDump();
    const auto image = InitProgramTable::makeFactoryImage();

    // The || short-circuits, so the image is not written when the dump fails.
    if (! writeWhole (folder + "/InitProgramDump.bin", dump) || ! writeWhole (folder + "/FactoryBankImage.bin", image))
    {
        std::fprintf (stderr, "cannot write into %s\n", folder.c_str());
        return 1;
    }

    std::printf ("InitProgramDump.bin %zu bytes, FactoryBankImage.bin %zu bytes\n", dump.size(), image.size());
    return 0;
}
