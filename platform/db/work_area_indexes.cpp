// The index files of a work area: the production index opened with the table, further bags, and the tags
// as orders (bag by bag, each bag's tags in creation order).

#include <algorithm>

#include "platform/db/engine_error.h"
#include "platform/db/tag_order.h"
#include "platform/db/work_area.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"

namespace kx::db {
namespace {

// The file itself, or the one entry of its folder whose name differs only in case.
std::filesystem::path existingIgnoringCase(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error)) return path;
    // The first entry in iteration order whose name matches without regard to case is taken;
    // asking for orders.cdx finds ORDERS.CDX when only that exists.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
        if (rt::equalIgnoringCase(entry.path().filename().string(), path.filename().string()))
            return entry.path();
    }
    // Nothing matched, so the path comes back as asked, and callers can still test it with
    // exists() or create the file there.
    return path;
}

TagOrder* tagOrder(const std::unique_ptr<Order>& order) {
    // Yields nullptr for an order that is not a tag of an index file; callers use that to skip
    // such orders.
    return dynamic_cast<TagOrder*>(order.get());
}

}  // namespace

std::filesystem::path WorkArea::bagPath(std::string_view bag) const {
    std::filesystem::path table = table_->path();
    // An empty bag name stands for the production index: the table's own path with its extension
    // replaced by .cdx.
    if (bag.empty()) return existingIgnoringCase(std::filesystem::path(table).replace_extension(".cdx"));
    std::string name(bag);
    // nameStart is where the bare file name begins, just past the last folder or drive separator.
    // For data\cust it is 5, and since no dot follows, .cdx is appended to give data\cust.cdx.
    std::size_t nameStart = name.find_last_of("\\/:");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    if (name.find('.', nameStart) == std::string::npos) name += ".cdx";
    // A bare name with no separator is looked for beside the table. A name with a folder or drive
    // is resolved as a Windows path, and a failed resolve raises an Open error carrying the OS
    // code.
    if (nameStart == 0) return existingIgnoringCase(table.parent_path() / name);
    auto resolved = os::resolvePath(name);
    if (!resolved) {
        throw EngineError(GenCode::Open, "cannot find the path " + name,
                          static_cast<int>(os::code(resolved.error())));
    }
    return *resolved;
}

// Compares paths exactly, so the paths it is given should come from bagPath, which already applies
// the case mapping.
IndexFile* WorkArea::openBag(const std::filesystem::path& path) const {
    for (const auto& bag : bags_) {
        if (bag->path() == path) return bag.get();
    }
    return nullptr;
}

void WorkArea::openProductionIndex() {
    // A missing production file is not an error; the table simply opens with no orders from it.
    std::filesystem::path path = bagPath({});
    bool present = std::filesystem::exists(path);
    // The index is opened in the same exclusive and read-only modes as the table.
    OpenOptions options{.exclusive = table_->exclusive(), .readOnly = table_->readOnly()};
    if (present) {
        // A damaged production index does not keep the table from opening (to be erased and rebuilt); it is
        // left as it is, unread and unwritten, and the damage is kept for whoever asks.
        try {
            bags_.push_back(IndexFile::open(path, options));
            addOrdersOfOpened(*bags_.back());
        } catch (const EngineError& failure) {
            if (failure.genCode() != GenCode::Corruption) throw;
            // Clearing both lists removes the bag that was just pushed and any orders it had
            // already added, so no order refers to the damaged file.
            orders_.clear();
            bags_.clear();
            indexDamage_ = failure.what();
        }
    }
    // The header's mark follows the file; in shared use other opens depend on the lock offsets it fixes.
    bool marked = table_->file().layout().tableFlags & kFlagProductionIndex;
    // Only an exclusive, writable open corrects the header mark; shared or read-only opens leave
    // any mismatch as it is.
    if (marked != present && table_->exclusive() && !table_->readOnly())
        table_->setProductionIndexFlag(present);
}

void WorkArea::addOrdersOfOpened(IndexFile& bag) {
    // If the file may not match the table, it is rebuilt from its tag headers instead of being
    // read, and a rebuild needs exclusive, writable use.
    if (!bag.mayNotMatch()) return addOrdersOf(bag);
    if (!table_->exclusive() || table_->readOnly()) {
        throw corruption(bag.path().filename().string() +
                         ": a writer that stopped left the index unfinished; open the table exclusively to "
                         "rebuild it");
    }
    rebuildBag(bag);
}

void WorkArea::addOrdersOf(IndexFile& bag) {
    // The tag list is copied out of the file so that orders can be built from it after the read
    // ends.
    std::vector<cdx::TagDefinition> tags = bag.read([](cdx::CompoundIndex& index) { return index.tags(); });
    // Orders of later bags and orders of no file stay after this bag's.
    auto position = std::find_if(orders_.begin(), orders_.end(), [&](const std::unique_ptr<Order>& order) {
        TagOrder* tag = tagOrder(order);
        if (!tag) return true;
        auto bagIndex = [&](const IndexFile* file) {
            return std::find_if(bags_.begin(), bags_.end(), [&](const auto& b) { return b.get() == file; });
        };
        return bagIndex(&tag->bag()) > bagIndex(&bag);
    });
    // The orders are built into a separate list first, so a tag that fails leaves orders_
    // untouched.
    std::vector<std::unique_ptr<Order>> added;
    try {
        for (const cdx::TagDefinition& info : tags)
            added.push_back(std::make_unique<TagOrder>(bag, info, *this));
    } catch (const EngineError& failure) {
        // A tag that does not fit this table: the file it is in is what is damaged.
        if (failure.genCode() != GenCode::Corruption) throw;
        // The error is raised again with the index file's name in front, so it names the file that
        // needs rebuilding.
        throw corruption(bag.path().filename().string() + ": " + failure.what());
    }
    orders_.insert(position, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
}

void WorkArea::dropOrdersOf(const IndexFile& bag) {
    // controlling_ is a 1-based number, with 0 meaning none. The order object itself is remembered
    // so that its new number can be found after the erase shifts positions.
    Order* controlling = controlling_ ? orders_[controlling_ - 1].get() : nullptr;
    std::erase_if(orders_, [&](const std::unique_ptr<Order>& order) {
        TagOrder* tag = tagOrder(order);
        return tag && &tag->bag() == &bag;
    });
    auto kept =
        std::find_if(orders_.begin(), orders_.end(), [&](const auto& o) { return o.get() == controlling; });
    // If the controlling order was in this bag it is gone and the result is 0. If it was order 3
    // and orders 1 and 2 were removed, it becomes 1.
    controlling_ = kept == orders_.end() ? 0 : std::size_t(kept - orders_.begin()) + 1;
}

std::size_t WorkArea::orderNamed(std::string_view tagName) const {
    // Trailing blanks are ignored. For an all-blank name, find_last_not_of gives npos, the +1
    // wraps to 0, and the trimmed name is empty.
    std::string_view trimmed = tagName.substr(0, tagName.find_last_not_of(' ') + 1);
    for (std::size_t i = 0; i < orders_.size(); ++i) {
        if (rt::equalIgnoringCase(orders_[i]->name(), trimmed)) return i + 1;
    }
    return 0;
}

const IndexFile* WorkArea::bagOf(std::size_t number) const {
    // Order numbers are 1-based; 0 and numbers past the end yield nullptr, as do orders that are
    // not tags.
    if (number == 0 || number > orders_.size()) return nullptr;
    TagOrder* tag = tagOrder(orders_[number - 1]);
    return tag ? &tag->bag() : nullptr;
}

void WorkArea::checkIndexWrite(const char* operation) {
    table_->checkExclusiveWrite(operation);
}

void WorkArea::createTag(const TagRequest& request) {
    checkIndexWrite("INDEX ON");
    // TagKeys is built before any file is opened or created, so if it throws, nothing has been
    // changed.
    TagKeys keys(request.name, request.keyExpression, request.forExpression, *this);
    std::filesystem::path path = bagPath(request.bag);
    IndexFile* bag = openBag(path);
    // The tag goes into the production index when no bag is named or when the named bag resolves
    // to the production path.
    bool production = request.bag.empty() || path == bagPath({});
    if (!bag) {
        OpenOptions options{.exclusive = table_->exclusive(), .readOnly = false};
        bags_.push_back(std::filesystem::exists(path) ? IndexFile::open(path, options)
                                                      : IndexFile::create(path, options));
        // The production index is kept first in bags_, which deleteTag and the order of the orders
        // both rely on. The rotate moves the newly pushed last element to the front.
        if (production) std::rotate(bags_.begin(), bags_.end() - 1, bags_.end());
        bag = (production ? bags_.front() : bags_.back()).get();
    }
    // Orders of this bag are dropped before the file changes, so none refers to a tag being
    // replaced. They are added back from the file afterwards, on failure as well as on success.
    dropOrdersOf(*bag);
    // A tag of the same name is replaced.
    bag->change([&](cdx::CompoundIndex& index) {
        auto tags = index.tags();
        if (std::any_of(tags.begin(), tags.end(),
                        [&](const auto& t) { return rt::equalIgnoringCase(t.name, request.name); }))
            index.deleteTag(request.name);
    });
    cdx::TagDefinition definition{request.name, request.keyExpression, request.forExpression, keys.length(),
                                  keys.type(),  request.unique,        request.descending};
    try {
        bag->change([&](cdx::CompoundIndex& index) { TagOrder::build(index, definition, keys, *this); });
    } catch (...) {
        // Re-adds whatever tags the file now holds, so the orders match the file, then passes the
        // failure on.
        addOrdersOf(*bag);
        throw;
    }
    addOrdersOf(*bag);
    // The header mark is set only when the table is open exclusively.
    if (production && table_->exclusive()) table_->setProductionIndexFlag(true);
    // The new tag becomes the controlling order. The loop matches bag as well as name because
    // another bag may hold a tag with the same name.
    for (std::size_t i = 0; i < orders_.size(); ++i) {
        TagOrder* tag = tagOrder(orders_[i]);
        if (tag && &tag->bag() == bag && rt::equalIgnoringCase(tag->name(), request.name))
            controlling_ = i + 1;
    }
    goTop();
}

void WorkArea::deleteTag(std::string_view tagName, std::string_view bagName) {
    checkIndexWrite("DELETE TAG");
    std::optional<std::filesystem::path> wanted;
    // A bag is checked only when one is named; otherwise the first tag with that name, in order
    // sequence, is taken.
    if (!bagName.empty()) wanted = bagPath(bagName);
    // The loop ends at the return after the first match, because dropOrdersOf and addOrdersOf
    // rebuild orders_ and invalidate its iterators.
    for (auto& order : orders_) {
        TagOrder* tag = tagOrder(order);
        if (!tag || !rt::equalIgnoringCase(tag->name(), tagName) || (wanted && tag->bag().path() != *wanted))
            continue;
        IndexFile& bag = tag->bag();
        // The name is copied because dropOrdersOf destroys the tag order that owns it.
        std::string name = tag->name();
        dropOrdersOf(bag);
        bag.change([&](cdx::CompoundIndex& index) { index.deleteTag(name); });
        addOrdersOf(bag);
        bool empty = bag.read([](cdx::CompoundIndex& index) { return index.tags().empty(); });
        // The production index goes with its last tag, and the table's mark with it.
        if (empty && &bag == bags_.front().get() && bag.path() == bagPath({})) {
            std::filesystem::path path = bag.path();
            bags_.erase(bags_.begin());
            os::eraseFile(path);
            if (table_->exclusive()) table_->setProductionIndexFlag(false);
        }
        return;
    }
    // The error is reached when no order matches the name, or the name and the bag.
    throw EngineError(GenCode::NoOrder, "there is no tag " + std::string(tagName));
}

void WorkArea::reindex() {
    // Rebuilding needs exclusive use of the table.
    table_->checkExclusiveUse("REINDEX");
    rebuildOrders();
    goTop();
}

void WorkArea::rebuildOrders() {
    // The controlling order is remembered by name and bag, because rebuilding replaces every order
    // object and it must be found again afterwards.
    std::string controllingName = controllingOrder().name();
    const IndexFile* controllingBag = bagOf(controlling_);
    // The table is durable before any index built from it is.
    table_->file().flush();
    for (auto& bag : bags_)
        rebuildBag(*bag);
    // If nothing matches, controlling_ keeps the value dropOrdersOf left, which is 0 when the
    // controlling order's bag was rebuilt.
    for (std::size_t i = 0; i < orders_.size(); ++i) {
        if (bagOf(i + 1) == controllingBag && rt::equalIgnoringCase(orders_[i]->name(), controllingName))
            controlling_ = i + 1;
    }
}

void WorkArea::rebuildBag(IndexFile& bag) {
    // The tag headers alone say what to build: the trees of a file left unfinished may be torn.
    std::vector<cdx::TagDefinition> tags =
        bag.read([](cdx::CompoundIndex& index) { return index.tagsFromHeaders(); });
    // Every stored text compiles before anything is written.
    std::vector<TagKeys> keys;
    // Building every TagKeys before dropOrdersOf means an expression that fails leaves the orders
    // and the file untouched.
    for (const cdx::TagDefinition& tag : tags)
        keys.emplace_back(tag.name, tag.keyExpression, tag.forExpression, *this);
    dropOrdersOf(bag);
    try {
        bag.rebuild([&](cdx::CompoundIndex& index) {
            for (std::size_t i = 0; i < tags.size(); ++i) {
                cdx::TagDefinition definition = tags[i];
                // The key length and type come from the freshly compiled expression, not from what
                // the header stored.
                definition.keyLength = keys[i].length();
                definition.keyType = keys[i].type();
                TagOrder::build(index, definition, keys[i], *this);
            }
        });
    } catch (...) {
        // Restores orders for whatever tags the file holds after the failed rebuild, then passes
        // the failure on.
        addOrdersOf(bag);
        throw;
    }
    addOrdersOf(bag);
}

void WorkArea::addIndex(std::string_view bagName) {
    std::filesystem::path path = bagPath(bagName);
    // A bag that is already open is not opened a second time.
    if (openBag(path)) return;
    auto bag = IndexFile::open(path, {.exclusive = table_->exclusive(), .readOnly = table_->readOnly()});
    bags_.push_back(std::move(bag));
    try {
        addOrdersOfOpened(*bags_.back());
    } catch (...) {
        // Removes the bag again, so a failed add leaves no bag open without its orders.
        bags_.pop_back();
        throw;
    }
}

void WorkArea::clearIndexes() {
    // Pending writes are flushed before any index is closed.
    flush();
    std::filesystem::path production = bagPath({});
    // Walks backwards so that erasing at i leaves the positions below i valid. The production
    // index stays open.
    for (std::size_t i = bags_.size(); i-- > 0;) {
        if (bags_[i]->path() == production) continue;
        dropOrdersOf(*bags_[i]);
        bags_.erase(bags_.begin() + std::ptrdiff_t(i));
    }
}

}  // namespace kx::db
