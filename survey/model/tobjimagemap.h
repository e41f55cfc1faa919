#pragma once
// An HTML file holding pictures with client-side image maps, parsed so that
// the choice questions can re-emit its IMG, MAP and AREA tags with their own
// names and click handlers, and write the page on which an author assigns
// answers to zones. Tag indexes are those of the last parse.
#include "base/tlist2int.h"
#include "base/ttagparserhtml.h"
#include "platform/tobject.h"
#include "platform/tobjectlist.h"

#include <QString>

class TObjImageMAP;
class TStringList;

class TObj_AREA : public TObject
{
public:
    QString ClassName() const override { return QStringLiteral("TObj_AREA"); }
    int FIndexTag = -1;        // the AREA tag
    QString FTitleAffectation; // title written on the area by `GenereHTMLAffectation`
};

class TLObj_AREA : public TObject, public TObjectList<TObj_AREA>
{
public:
    QString ClassName() const override { return QStringLiteral("TLObj_AREA"); }
    using TObjectList::Add;
    TObj_AREA* Add();
};

// One map used by a picture: its opening and closing MAP tags and its areas.
class TObjMAP_AREA : public TObject, public TObjectList<TLObj_AREA>
{
public:
    explicit TObjMAP_AREA(TObjImageMAP* owner = nullptr) : FOwner(owner) {}
    QString ClassName() const override { return QStringLiteral("TObjMAP_AREA"); }
    int Add(std::unique_ptr<TLObj_AREA> listArea) { return TObjectList::Add(std::move(listArea)); }

    int FIndexTag = -1;
    int FIndexTagFin = -1;
    QString FNomMAP;
    TObjImageMAP* Owner() const { return FOwner; }

private:
    TObjImageMAP* FOwner;
};

class TLObjMAP_AREA : public TObject, public TObjectList<TObjMAP_AREA>
{
public:
    explicit TLObjMAP_AREA(TObjImageMAP* owner = nullptr) : FOwner(owner) {}
    QString ClassName() const override { return QStringLiteral("TLObjMAP_AREA"); }
    using TObjectList::Add;
    TObjMAP_AREA* Add();
    TObjImageMAP* Owner() const { return FOwner; }

private:
    TObjImageMAP* FOwner;
};

class TObjImageMAP : public TObject
{
public:
    TObjImageMAP() : FListeMAP_AREA(this) {}
    QString ClassName() const override { return QStringLiteral("TObjImageMAP"); }

    void Clear();
    // Finds the pictures whose usemap names a MAP of the file; a missing
    // file leaves everything empty.
    // False when nothing stands under the name (an optional map); what
    // stands there instead of a file raises EFOpenError naming it.
    bool LoadFromFile(const QString& fichier);
    // The IMG tags, one line each, then every tag of each map.
    void GenereHTML(TStringList& tsl) const;
    // Writes to `fichier` the loaded page with each area titled and linked
    // to "Click(Idx=map;MAP=list;AREA=area;NOZONE=zone)", zones numbered
    // from 1 in map order.
    void GenereHTMLAffectation(const QString& fichier) const;

    TTagParserHTML& ParserHTML() { return FParserHTML; }
    const TTagParserHTML& ParserHTML() const { return FParserHTML; }
    const QString& Filename() const { return FFilename; }
    // (IMG tag index, index of its map in `ListeMAP_AREA`), in document order.
    const TList2Int& ListeImages() const { return FListeImages; }
    TLObjMAP_AREA& ListeMAP_AREA() { return FListeMAP_AREA; }
    const TLObjMAP_AREA& ListeMAP_AREA() const { return FListeMAP_AREA; }

private:
    TTagParserHTML FParserHTML;
    QString FFilename;
    TList2Int FListeImages;
    TLObjMAP_AREA FListeMAP_AREA;
};
