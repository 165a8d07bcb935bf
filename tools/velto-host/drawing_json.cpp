// Writes the stand-in drawing as JSON, entity by entity, with the geometry each one keeps.
#include "drawing_json.h"

#include "json_text.h"

#include <algorithm>
#include <string>

namespace velto_host {

namespace {

// Streams a drawing as JSON text in one pass, from the top down: the user coordinate system, then
// the block records by index, then the entities of each block. No tree is built first, so commas
// and closing brackets are decided while writing, from an index or a count. A record or entity is
// closed before the next one is opened, and the pieces of a block reference are reached by
// recursion while that reference is still open. The writer keeps only references to the stream and
// the identifier list, so both must outlive it.
class Writer {
  public:
    Writer(std::ostream& out, const std::vector<KyDbObjectId>& hostMade)
        : out_(out), hostMade_(hostMade) {}

    void drawing(KyDbDatabase& drawing) {
        out_ << "{\n  \"format\": \"velto-host drawing\",\n  \"version\": 1,\n";
        out_ << "  \"ucs\": {\"origin\": " << jsonPoint(drawing.ucsorg())
             << ", \"xAxis\": " << jsonVector(drawing.ucsxdir())
             << ", \"yAxis\": " << jsonVector(drawing.ucsydir()) << "},\n";
        out_ << "  \"blocks\": [";
        for (int i = 0; i < drawing.blockCount(); ++i) {
            out_ << (i == 0 ? "\n" : ",\n");
            block(drawing, drawing.blockAt(i));
        }
        out_ << "\n  ]\n}\n";
    }

  private:
    void block(KyDbDatabase& drawing, KyDbObjectId blockId) {
        KyDbObject* object = nullptr;
        const char* name = "";
        // A record that does not open leaves name empty; the block is still written, with its
        // entities.
        if (kydbOpenKyDbObject(object, blockId, KyDb::kOpenForRead) == Torv::eSuccess) {
            name = static_cast<KyDbBlockTableRecord*>(object)->name();
        }
        // name is a bare pointer taken from the open record, so its text goes out before the
        // record is closed below.
        out_ << "    {\"name\": " << jsonString(name)
             << ", \"modelSpace\": " << (blockId == drawing.modelSpaceId() ? "true" : "false")
             << ", \"entities\": [";
        if (object != nullptr) {
            object->close();
        }
        const std::vector<KyDbObjectId> ids = kysim::entitiesOf(blockId);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            out_ << (i == 0 ? "\n" : ",\n");
            entityOfDrawing(ids[i], 6);
        }
        // With no entities the brackets close on the same line, as []}; otherwise the last entity
        // still needs its line end.
        out_ << (ids.empty() ? "]}" : "\n    ]}");
    }

    void entityOfDrawing(KyDbObjectId id, int indent) {
        KyDbObject* object = nullptr;
        // The status decides the erased tag, while the pointer decides what is written and whether
        // there is anything to close.
        const Torv::ErrorStatus opened = kydbOpenKyDbObject(object, id, KyDb::kOpenForRead, true);
        const bool host = std::find(hostMade_.begin(), hostMade_.end(), id) != hostMade_.end();
        const std::string tags =
            "\"handle\": " + std::to_string(id.handle()) +
            ", \"origin\": " + (host ? "\"host\"" : "\"library\"") +
            ", \"erased\": " + (opened == Torv::eObjectErased ? "true" : "false") + ", ";
        entity(dynamic_cast<const KyDbEntity*>(object), tags, indent);
        if (object != nullptr) {
            object->close();
        }
    }

    // The casts are tried in order and the first match wins, so an object of a class derived from
    // one of these is written as that type. A null entity fails every cast and comes out as type
    // unknown, without a propertyIndex.
    void entity(const KyDbEntity* entity, const std::string& tags, int indent) {
        const std::string pad(indent, ' ');
        out_ << pad << "{" << tags;
        if (const auto* line = dynamic_cast<const KyDbLine*>(entity)) {
            out_ << "\"type\": \"line\", \"start\": " << jsonPoint(line->startPoint())
                 << ", \"end\": " << jsonPoint(line->endPoint());
        } else if (const auto* circle = dynamic_cast<const KyDbCircle*>(entity)) {
            out_ << "\"type\": \"circle\", \"center\": " << jsonPoint(circle->center())
                 << ", \"radius\": " << jsonNumber(circle->radius())
                 << ", \"normal\": " << jsonVector(circle->normal());
        } else if (const auto* dimension = dynamic_cast<const KyDbDimension*>(entity)) {
            out_ << "\"type\": \"dimension\", \"xLine1Point\": "
                 << jsonPoint(dimension->xLine1Point())
                 << ", \"xLine2Point\": " << jsonPoint(dimension->xLine2Point())
                 << ", \"dimLinePoint\": " << jsonPoint(dimension->dimLinePoint())
                 << ", \"measurement\": " << jsonNumber(dimension->measurement());
        } else if (const auto* reference = dynamic_cast<const KyDbBlockReference*>(entity)) {
            out_ << "\"type\": \"blockReference\", \"position\": "
                 << jsonPoint(reference->position())
                 << ", \"scale\": " << jsonNumber(reference->scaleFactor())
                 << ", \"rotation\": " << jsonNumber(reference->rotation())
                 << ", \"normal\": " << jsonVector(reference->normal()) << ", \"pieces\": [";
            for (int i = 0; i < reference->pieceCount(); ++i) {
                out_ << (i == 0 ? "\n" : ",\n");
                // The parameter hides the method of the same name, hence this->. Pieces get no
                // handle, origin or erased tag. Under a reference at indent 6 they start after 8
                // blanks, and the closing bracket returns to 6.
                this->entity(reference->pieceAt(i), "", indent + 2);
            }
            out_ << (reference->pieceCount() == 0 ? "]" : "\n" + pad + "]");
        } else {
            out_ << "\"type\": \"unknown\"";
        }
        if (entity != nullptr) {
            out_ << ", \"propertyIndex\": " << entity->propertyIndex();
        }
        out_ << "}";
    }

    std::ostream& out_;
    const std::vector<KyDbObjectId>& hostMade_;
};

}  // namespace

void writeDrawingJson(std::ostream& out, KyDbDatabase& drawing,
                      const std::vector<KyDbObjectId>& hostMade) {
    Writer(out, hostMade).drawing(drawing);
}

}  // namespace velto_host
