/*
 * Holds the kit's own picture store and the one slot that holds whichever store is in force.
 * KitPictures turns each new name into an image masked by its top-left pixel's colour plus a
 * greyed copy, appends the pair, and remembers the name's 1-based number, so loading a name again
 * returns the same number. Drawing calls look the number up and do nothing for an unknown number
 * or a picture that did not load.
 */
#include "platform/kit/button_pictures.h"

#include <cctype>
#include <map>
#include <utility>
#include <vector>

#include "platform/kit/canvas.h"
#include "platform/kit/disabled_image.h"
#include "platform/kit/image.h"
#include "platform/kit/resources.h"

namespace kx::kit {
namespace {

bool isNumber(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

class KitPictures final : public ButtonPictures {
  public:
    int Load(const std::string& cName) override {
        if (auto found = numbers_.find(cName); found != numbers_.end()) return found->second;
        std::shared_ptr<Image> image;
        if (cName.find('.') != std::string::npos)
            image = Image::FromFile(cName);
        else if (isNumber(cName))
            image = LoadResourceImage("BITMAP", ResourceName(std::stoi(cName)));
        else if (!cName.empty())
            image = LoadResourceImage("BITMAP", ResourceName(std::string_view(cName)));
        if (image) image = image->WithTransparentColour(image->PixelAt(0, 0));
        // A name that loads nothing still takes a slot, holding two null images, so numbers stay
        // in step with the names loaded.
        pictures_.push_back({image, image ? DisabledImage(*image) : nullptr});
        int number = static_cast<int>(pictures_.size());
        numbers_[cName] = number;
        return number;
    }
    Size PictureSize(int nPicture) override {
        const Picture* picture = find(nPicture);
        return picture && picture->normal ? picture->normal->Dimensions() : Size{};
    }
    void Paint(Canvas& canvas, int nPicture, const Rect& dest) override {
        if (const Picture* picture = find(nPicture); picture && picture->normal)
            canvas.DrawImage(*picture->normal, dest);
    }
    void PaintDisabled(Canvas& canvas, int nPicture, const Rect& dest, Colour) override {
        const Picture* picture = find(nPicture);
        if (!picture || !picture->greyed) return;
        // The greyed copy is a pixel larger for its highlight.
        canvas.DrawImage(*picture->greyed, {dest.top, dest.left, dest.bottom + 1, dest.right + 1});
    }

  private:
    struct Picture {
        std::shared_ptr<Image> normal;
        std::shared_ptr<Image> greyed;
    };
    const Picture* find(int nPicture) const {
        // Number n is pictures_[n - 1]; 0, negative numbers and numbers past the count give
        // nullptr.
        if (nPicture < 1 || nPicture > static_cast<int>(pictures_.size())) return nullptr;
        return &pictures_[static_cast<std::size_t>(nPicture - 1)];
    }
    std::map<std::string, int> numbers_;
    std::vector<Picture> pictures_;
};

std::unique_ptr<ButtonPictures>& installed() {
    static std::unique_ptr<ButtonPictures> store = std::make_unique<KitPictures>();
    return store;
}

}  // namespace

ButtonPictures& CurrentButtonPictures() {
    return *installed();
}

std::unique_ptr<ButtonPictures> SetButtonPictures(std::unique_ptr<ButtonPictures> store) {
    // nullptr installs a fresh KitPictures, so the slot never holds null and CurrentButtonPictures
    // can dereference it.
    return std::exchange(installed(), store ? std::move(store) : std::make_unique<KitPictures>());
}

}  // namespace kx::kit
