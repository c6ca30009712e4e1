set(_d ${CMAKE_CURRENT_LIST_DIR})
list(APPEND VELMORA_CORE_SOURCES
  ${_d}/ReportError.cpp ${_d}/ReportError.h
  ${_d}/FieldType.cpp ${_d}/FieldType.h
  ${_d}/RecordFields.cpp ${_d}/RecordFields.h
  ${_d}/SelectionFormula.cpp ${_d}/SelectionFormula.h
  ${_d}/ReportTemplate.cpp ${_d}/ReportTemplate.h
  ${_d}/ReportData.cpp ${_d}/ReportData.h
  ${_d}/CellText.cpp ${_d}/CellText.h
  ${_d}/ReportLayout.cpp ${_d}/ReportLayout.h
  ${_d}/ReportDocument.cpp ${_d}/ReportDocument.h
  ${_d}/GlyphText.cpp ${_d}/GlyphText.h
  ${_d}/ReportPainter.cpp ${_d}/ReportPainter.h
  ${_d}/ReportRequest.h
  ${_d}/PrepareReport.cpp ${_d}/PrepareReport.h
  ${_d}/RecordSources.cpp ${_d}/RecordSources.h
  ${_d}/ReportEntry.cpp ${_d}/ReportEntry.h
  ${_d}/ReportCatalogue.cpp ${_d}/ReportCatalogue.h
)
# Data: the record sources with their fields, the templates and the report catalogue.
file(GLOB _templates RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${_d}/templates/*.json ${_d}/catalogue/*.json)
list(APPEND VELMORA_CORE_RESOURCES reports/sources.json ${_templates})
list(APPEND VELMORA_CORE_SOURCES
  ${_d}/ReportTable.cpp ${_d}/ReportTable.h
  ${_d}/ReportExport.cpp ${_d}/ReportExport.h
)
list(APPEND VELMORA_CORE_SOURCES
  ${_d}/AmountInWords.cpp ${_d}/AmountInWords.h
  ${_d}/StandardReports.cpp ${_d}/StandardReports.h
)
list(APPEND VELMORA_UI_SOURCES
  ${_d}/frmViewReport.cpp ${_d}/frmViewReport.h
  ${_d}/ReportOpener.cpp ${_d}/ReportOpener.h
  ${_d}/frmPartySearch.cpp ${_d}/frmPartySearch.h
  ${_d}/ReportSelectionWindow.cpp ${_d}/ReportSelectionWindow.h
)
