#pragma once
// The style inspector: finds, in style sheets on disk, the declarations that
// carry an editing annotation (a comment "/*dv:..." right before them),
// applies edited values and writes the sheets back.
#include "base/tparsercss.h"
#include "platform/tobject.h"
#include "platform/tobjectlist.h"
#include "platform/tstringlist.h"

#include <QString>

enum class TRD_InspectorTypeDataProperty { tdtRaw = 0, tdtUrl = 1, tdtColor = 2, tdtNumber = 3, tdtText = 4 };

// "raw", "url", "color", "number", "text" (without case); tdtRaw otherwise.
TRD_InspectorTypeDataProperty TexteVersTypeData(const QString& texte);

class TRD_StylesInspector;

// One annotated declaration; the comment and the declaration belong to a
// sheet of the inspector.
class TRD_StyleProperty : public TObject
{
public:
    explicit TRD_StyleProperty(TRD_StylesInspector* aOwner = nullptr) : Owner(aOwner) {}
    QString ClassName() const override { return QStringLiteral("TRD_StyleProperty"); }

    void Assign(const TRD_StyleProperty& source);
    // The annotation of a comment followed directly by a declaration:
    // entries key:value separated by semicolons, the first one "dv". None
    // for anything else.
    static std::unique_ptr<TRD_StyleProperty> Analyse(TRDPropertyCss* aCommentaire);

    TObject* UserData = nullptr;
    QString Categorie;
    TRD_InspectorTypeDataProperty TypeData = TRD_InspectorTypeDataProperty::tdtRaw;
    TRD_StylesInspector* Owner;
    TStringList OptionsValues;
    QString Caption;
    TRDPropertyCss* Commentaire = nullptr;
    TRDPropertyCss* PropertyCSS = nullptr;
    QString Fichier;
};

class TRD_StylesInspector : public TObject, public TObjectList<TRD_StyleProperty>
{
public:
    TRD_StylesInspector() = default;
    QString ClassName() const override { return QStringLiteral("TRD_StylesInspector"); }

    // Frees the items and the analysed sheets.
    void Clear() override;
    int Add(std::unique_ptr<TRD_StyleProperty> item);
    TRD_StyleProperty* Add();
    // Copies of the items; the analysed sheets are not copied.
    void Assign(const TRD_StylesInspector& source);

    void AddAnalyse(const QString& fichierCSS);
    void Analyse(const QString& fichierCSS);
    // Applies the values of the rules of `cssText` to the analysed rules of
    // the same selector; true when a value changed.
    bool EditAnalyseFrom(const TStringList& cssText);
    TObjCSS* SearchObjCSS(const QString& enteteCSS) const;
    void Save();
    void SaveToPath(const QString& path);
    bool AnalyseAndSave(const TStringList& cssFiles, const TStringList& cssText, const QString& savePath);

    int SheetCount() const { return FSheets.Count(); }
    TParserCSS* Sheet(int i) const { return FSheets.Items(i); }

private:
    TObjectList<TParserCSS> FSheets;
};
