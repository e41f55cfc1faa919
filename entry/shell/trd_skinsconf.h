#pragma once
// The catalogue of the window's looks (skins): a display label per engine
// name, the user skins delivered as style-sheet files, dated descriptions;
// read from and written to "confskins.xml" and to a binary stream.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"

#include <QString>

class TIniFile;
class TStringList;
class TRD_SkinItem;
class TRD_SkinsConf;
class QWidget;

class TRD_SkinItemDatasItem : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TRD_SkinItemDatasItem"); }
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TRD_SkinItemDatasItem& source);

    double FDateDeb = 0; // 0: not set
    double FDateFin = 0;
    QString FDescription;
};

class TRD_SkinItemDatas : public TTypedListWithStream<TRD_SkinItemDatasItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TRD_SkinItemDatas"); }
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    TRD_SkinItemDatasItem* Add();
    void Assign(const TRD_SkinItemDatas& source);
    // The first description with some text; none when all are empty.
    TRD_SkinItemDatasItem* SearchFirstDescriptionItem() const;

    TRD_SkinItem* FOwner = nullptr;
};

class TRD_SkinItem : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TRD_SkinItem"); }
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TRD_SkinItem& source);

    QString FOriginalName; // the engine's name, compared without case
    QString FLibelle;
    bool FUserSkin = false;
    QString FSkinFile; // full path of a user skin's style sheet
    QString FImage;    // as written in the catalogue
    TRD_SkinItemDatas FDatas;
    TRD_SkinsConf* FOwner = nullptr;
};

class TRD_SkinsConf : public TTypedListWithStream<TRD_SkinItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TRD_SkinsConf"); }
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    // The "MFSKIN" header and an empty reserved block come first; a stream
    // without the header is not read and leaves the catalogue as it was.
    void LoadFromStream(TStream& flx) override;
    void SaveToStream(TStream& flx) override;

    TRD_SkinItem* Add();
    int Add(std::unique_ptr<TRD_SkinItem> item);
    // Item files are resolved against the file they were read from, so the
    // copies carry full paths.
    void AddSkins(const QString& aFileName);
    void AddSkins(const TRD_SkinsConf& skins);
    void Assign(const TRD_SkinsConf& source);

    // A missing file leaves the catalogue empty.
    void LoadFromXML(const QString& aFilename);
    void LoadFromXMLFiles(const QStringList& fileNames);
    // False when the file could not be written.
    bool SaveToXML(const QString& aFilename);

    // One line per built-in skin the catalogue labels (in engine name order),
    // then one per user skin; each line's object is its item.
    void LoadSkins(TStringList& skins) const;
    static void UnLoadSkins(TStringList& skins);
    TRD_SkinItem* GetSkinItem(const QString& skinName) const;
    static TRD_SkinItem* GetSkinItem(const TStringList& skins, int index);
    static QString GetSkinName(const TStringList& skins, int index);
    TRD_SkinItem* IndexOfSkinOriginalName(const QString& originalName) const
    {
        return GetSkinItem(originalName);
    }
    static int IndexOfSkinOriginalName(const TStringList& skins, const QString& originalName);
    // The first skin with a description starting on the day of `aDate`.
    TRD_SkinItem* IndexOfDate(double aDate) const;

private:
    void LitXML(const QString& texte);
};

class TRD_SkinIni
{
public:
    void LoadFromIni(const TIniFile& ini, const QString& aSection);
    void LoadFromIni(const TIniFile& ini) { LoadFromIni(ini, FSection); }
    void LoadFromIni(const QString& fileName);
    void SaveToIni(TIniFile& ini, const QString& aSection) const;
    void SaveToIni(TIniFile& ini) const { SaveToIni(ini, FSection); }
    void SaveToIni(const QString& fileName) const;

    bool FAuto = true;
    QString FSection = QStringLiteral("SKINCONF");
    QString FSkinName = QStringLiteral("office2010blue");
};

// Engine names of the looks built into the program, sorted.
QStringList NomsSkinsIntegres();
// The style sheet of a built-in look (empty for an unknown name), or the
// contents of a user skin's file when the catalogue knows it as one.
QString FeuilleStyleSkin(const QString& name, const TRD_SkinsConf* catalogue = nullptr);
// Sets the look on the window; returns false for a look neither built in
// nor readable from its file, leaving the window as it was.
bool AppliqueSkin(const QString& name, QWidget& fenetre, const TRD_SkinsConf* catalogue = nullptr);
// The suite's shared documents folder + "Skins\"; empty when it is unknown.
QString GetDossierSkinsCommun();
