/*
 * Declares the table structures as extern constants, grouped by the folder that receives them:
 * emp/, each company folder, the larger editions' tables that the smallest edition receives, and
 * inf/. A table that changed shape across releases gets one constant per shape, such as kVenciR01
 * to kVenciR04, so a placement can name the exact layout it writes. The company-folder and
 * larger-edition constants are defined in structures_company.cpp.
 */
#pragma once
// The table structures, shared by the placements of catalogue.cpp.

#include "tools/mkinstall/catalogue.h"

namespace kx::mkinstall::structures {

// emp/
extern const TableDef kVersion;
extern const TableDef kEmpresa;
extern const TableDef kWDocum;
// The R01 and R06 suffixes mark the release whose layout each constant holds, so each release of
// these tables has its own constant.
extern const TableDef kDatEmpreR01;
extern const TableDef kDatEmpreR06;
extern const TableDef kBabeltra;
extern const TableDef kMod303R01;
extern const TableDef kMod303R02;
extern const TableDef kM390aR01;
extern const TableDef kM390aR02;
extern const TableDef kCnfBrw;
extern const TableDef kCnfLbx;
extern const TableDef kMenuWin;
extern const TableDef kListados;
extern const TableDef kMunici;
extern const TableDef kProvinc;

// company folders
extern const TableDef kDiario;
extern const TableDef kSubCta;
extern const TableDef kTCta;
extern const TableDef kTrabaja;
extern const TableDef kVenciR01;
extern const TableDef kVenciR02;
extern const TableDef kVenciR03;
extern const TableDef kVenciR04;
extern const TableDef kHBabelCR01;
extern const TableDef kHBabelCR06;
extern const TableDef kHBabelDR01;
extern const TableDef kHBabelDR06;
extern const TableDef kMovPerC;
extern const TableDef kMovPerD;

// the larger editions' tables that the smallest edition receives
extern const TableDef kAmoInv;
extern const TableDef kAsiPrnic;
extern const TableDef kSubnic;
extern const TableDef kAmoHis;
extern const TableDef kAmoSeg;
extern const TableDef kBalanceLayout;
extern const TableDef kDatMov;
extern const TableDef kRatio;
extern const TableDef kSbBloque;
extern const TableDef kSegment;

// inf/
extern const TableDef kCampos;
extern const TableDef kCampores;
extern const TableDef kColumnas;
extern const TableDef kInformes;
extern const TableDef kInicial;
extern const TableDef kCabeh;
extern const TableDef kCabed;
extern const TableDef kCondicio;
extern const TableDef kRecol;
extern const TableDef kCnfcolum;
extern const TableDef kCategor;
extern const TableDef kFonts;
extern const TableDef kSubCat;

}  // namespace kx::mkinstall::structures
