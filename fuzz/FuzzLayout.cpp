#include <QByteArrayView>
#include <QImage>

#include "FuzzBodies.h"
#include "files/MenuFile.h"
#include "foundation/MenuDocument.h"
#include "layout/DisplayList.h"
#include "layout/FontCache.h"
#include "layout/MenuLayout.h"
#include "layout/PageSetup.h"
#include "texture/Texture.h"

namespace {

// The files of a few textures of the shapes that matter to tiling: an
// ordinary picture, one pixel wide and very tall, very wide and one pixel
// high. Written once per process into the scratch folder.
QString textureFile(unsigned which) {
    struct Shape {
        const char* name;
        int width, height;
    };
    static constexpr Shape shapes[] = {
        {"picture.png", 48, 32}, {"tall.png", 1, 65536}, {"wide.png", 65536, 1}};
    static bool written[3] = {};
    const Shape& s = shapes[which % 3];
    const QString path = FuzzScratchFile(QString::fromLatin1(s.name));
    if (!written[which % 3]) {
        QImage image(s.width, s.height, QImage::Format_RGB32);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                image.setPixel(x, y, qRgb(x * 5 % 256, y * 7 % 256, (x + y) % 256));
        FuzzCheck(image.save(path), "cannot write a texture into the temporary folder");
        written[which % 3] = true;
    }
    return path;
}

// FNV-1a over the input: the page, zoom, resolution and texture of a run
// follow from the whole input, so that a menu file is a seed as it is.
uint64_t inputHash(const uint8_t* data, size_t size) {
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

} // namespace

int FuzzLayout(const uint8_t* data, size_t size) {
    // Each input measures afresh, as one export of the command line does:
    // the measurements of earlier inputs do not add to this one's memory.
    TFontCache::Clear();
    MenuDocument doc;
    MenuFileGroups groups;
    QString error;
    if (!ReadMenuFile(QByteArrayView(data, qsizetype(size)), doc, &groups, &error))
        return 0;

    // What the command line accepts: pages 1 to 10000 (mostly the first
    // few), zoom 10 to 1000 %, 10 to 2400 pixels per inch.
    uint64_t h = inputHash(data, size);
    auto take = [&h](uint64_t n) {
        const uint64_t v = h % n;
        h /= n;
        return v;
    };
    const int page = take(4) == 0 ? 1 + int(take(10000)) : 1 + int(take(4));
    const double zoom = 10 + double(take(99001)) / 100;
    const int dpi = 10 + int(take(2391));
    TLayoutView view;
    view.onlySelected = take(2) == 0;
    view.selectedCategory = doc.categoryCount() > 0 ? int(take(uint64_t(doc.categoryCount()))) : -1;
    // A texture of its own for each input, as each export prepares one.
    TTexture texture{QString()};
    if (take(2) == 0) {
        TTextureSettings settings;
        settings.fileName = textureFile(unsigned(take(3)));
        texture.Prepare(settings);
        view.texture = &texture;
    }

    const TPageSetup paper = A4PageSetup();
    const TPageRequest request = paper.Request(dpi, zoom, page, false);
    TDisplayList canvas(dpi);
    TMenuLayout layout(doc, view);
    const bool more = layout.PaintToCanvas(canvas, request);
    const int pages = layout.PagesLaidOut();

    FuzzCheck(pages >= 1, "a menu has no page");
    FuzzCheck(more == (page < pages), "the layout says wrongly whether pages follow");
    FuzzCheck(CountPages(doc, view, request) == pages, "counting finds another number of pages");
    for (const TDisplayList::Item& item : canvas.Items()) {
        if (item.kind == TDisplayList::Item::Kind::Text)
            FuzzCheck(item.size >= 1, "a text is drawn at a size below one point");
    }
    return 0;
}
