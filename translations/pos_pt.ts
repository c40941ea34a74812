<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>CodeEntry</name>
    <message>
        <source>The length of the item code in scale labels (MIZANENO) is not set</source>
        <translation>O comprimento do código do artigo nas etiquetas da balança (MIZANENO) não está definido</translation>
    </message>
    <message>
        <source>The scale label %1 has no amount after its item code of %2 characters</source>
        <translation>A etiqueta da balança %1 não tem quantidade após o código do artigo de %2 caracteres</translation>
    </message>
    <message>
        <source>The amount %1 of the scale label %2 is not a number</source>
        <translation>A quantidade %1 da etiqueta da balança %2 não é um número</translation>
    </message>
    <message>
        <source>Enter Password:</source>
        <translation>Introduza a palavra-passe:</translation>
    </message>
    <message>
        <source>Item Not Exist !!!!!  :</source>
        <translation>O artigo não existe !!!!!  :</translation>
    </message>
    <message>
        <source>Item Exist  :</source>
        <translation>O artigo existe  :</translation>
    </message>
    <message>
        <source>Price Is Zero  :</source>
        <translation>O preço é zero  :</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>The Firebird driver (QIBASE) is not available.</source>
        <translation>O controlador Firebird (QIBASE) não está disponível.</translation>
    </message>
    <message>
        <source>The SQLite driver (QSQLITE) is not available.</source>
        <translation>O controlador SQLite (QSQLITE) não está disponível.</translation>
    </message>
    <message>
        <source>No database connection.</source>
        <translation>Sem ligação à base de dados.</translation>
    </message>
    <message>
        <source>The transaction was rolled back.</source>
        <translation>A transação foi anulada.</translation>
    </message>
    <message>
        <source>Cannot start a transaction: %1</source>
        <translation>Não foi possível iniciar a transação: %1</translation>
    </message>
    <message>
        <source>Cannot commit: %1</source>
        <translation>Não foi possível gravar: %1</translation>
    </message>
</context>
<context>
    <name>Dataset</name>
    <message>
        <source>The dataset is read-only.</source>
        <translation>Os dados são só de leitura.</translation>
    </message>
    <message>
        <source>Cannot delete: the dataset is empty.</source>
        <translation>Não é possível eliminar: não há linhas.</translation>
    </message>
    <message>
        <source>The row was changed or deleted by another user.</source>
        <translation>A linha foi alterada ou eliminada por outro utilizador.</translation>
    </message>
    <message>
        <source>The row is not unique in %1: nothing was changed.</source>
        <translation>A linha não é única em %1: nada foi alterado.</translation>
    </message>
    <message>
        <source>The row is not unique in %1: nothing was deleted.</source>
        <translation>A linha não é única em %1: nada foi eliminado.</translation>
    </message>
</context>
<context>
    <name>DayClose</name>
    <message>
        <source>The package export is not available in this program: the posted day stays on this terminal until it is exported.</source>
        <translation>A exportação do pacote não está disponível neste programa: o dia fechado fica neste terminal até ser exportado.</translation>
    </message>
    <message>
        <source>The FTP exchange is not available in this program.</source>
        <translation>A troca por FTP não está disponível neste programa.</translation>
    </message>
    <message>
        <source>Select Pos First !!!</source>
        <translation>Selecione primeiro uma caixa !!!</translation>
    </message>
    <message>
        <source>Please Close All Invoices!!!!</source>
        <translation>Feche todas as faturas, por favor!!!!</translation>
    </message>
    <message>
        <source>Check The Date Of System!!!!</source>
        <translation>Verifique a data do sistema!!!!</translation>
    </message>
    <message>
        <source>Error To local Posting Try Again Later !!!</source>
        <translation>Erro no fecho local, tente novamente mais tarde !!!</translation>
    </message>
</context>
<context>
    <name>DayCloseProgram</name>
    <message>
        <source>Search</source>
        <translation>Procurar</translation>
    </message>
</context>
<context>
    <name>DialogPrompts</name>
    <message>
        <source>&apos;%1&apos; is not a valid number.</source>
        <translation>&apos;%1&apos; não é um número válido.</translation>
    </message>
    <message>
        <source>Password Dialog</source>
        <translation>Palavra-passe</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Palavra-passe:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ExcelExport</name>
    <message>
        <source>Cannot write %1: the workbook could not be started</source>
        <translation>Não foi possível escrever %1: não foi possível criar o livro</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Não é possível gravar %1: %2</translation>
    </message>
</context>
<context>
    <name>ExportFilters</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Não é possível gravar %1: %2</translation>
    </message>
</context>
<context>
    <name>Firebird</name>
    <message>
        <source>The Firebird driver of Qt (QIBASE) is not installed.</source>
        <translation>O controlador Firebird do Qt (QIBASE) não está instalado.</translation>
    </message>
</context>
<context>
    <name>IdRepair</name>
    <message>
        <source>Are you SURE to do The Maintenance?</source>
        <translation>Tem a CERTEZA de que quer fazer a manutenção?</translation>
    </message>
    <message>
        <source>The Maintenance is Done.</source>
        <translation>A manutenção está concluída.</translation>
    </message>
    <message>
        <source>You dont Have permission!!!</source>
        <translation>Não tem permissão!!!</translation>
    </message>
    <message>
        <source>ENTER THE PASSWORD</source>
        <translation>INTRODUZA A PALAVRA-PASSE</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; não é um número inteiro válido</translation>
    </message>
    <message>
        <source>Not Correct Bye Bye!!</source>
        <translation>Incorreto, adeus!!</translation>
    </message>
    <message>
        <source>The Delete Operation Is Complete</source>
        <translation>A eliminação está concluída</translation>
    </message>
</context>
<context>
    <name>ImageExport</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Não é possível gravar %1: %2</translation>
    </message>
    <message>
        <source>Not a picture format</source>
        <translation>Não é um formato de imagem</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Não é possível gravar %1: %2</translation>
    </message>
</context>
<context>
    <name>LocalRefresh</name>
    <message>
        <source>Are You Sure to Refresh  The Stock List?</source>
        <translation>Tem a certeza de que quer atualizar a lista de artigos?</translation>
    </message>
    <message>
        <source>No Connection To server </source>
        <translation>Sem ligação ao servidor </translation>
    </message>
    <message>
        <source> !!!!</source>
        <translation> !!!!</translation>
    </message>
    <message>
        <source>Stock Refresh Error!!</source>
        <translation>Erro ao atualizar os artigos!!</translation>
    </message>
    <message>
        <source>Acc# Refresh Error!!</source>
        <translation>Erro ao atualizar as contas!!</translation>
    </message>
    <message>
        <source>User List Refresh Error!!</source>
        <translation>Erro ao atualizar a lista de utilizadores!!</translation>
    </message>
    <message>
        <source>The Refresh Is Complete</source>
        <translation>A atualização está concluída</translation>
    </message>
</context>
<context>
    <name>MailExportDialog</name>
    <message>
        <source>Send by e-mail</source>
        <translation>Enviar por e-mail</translation>
    </message>
    <message>
        <source>Mail server:</source>
        <translation>Servidor de e-mail:</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>De:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Para:</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
</context>
<context>
    <name>OrderDispatch</name>
    <message>
        <source>The template %1 has no dataset %2</source>
        <translation>O modelo %1 não tem o conjunto de dados %2</translation>
    </message>
    <message>
        <source>the template %1 is missing</source>
        <translation>o modelo %1 não existe</translation>
    </message>
    <message>
        <source>The chef slip %1 did not print on %2: %3</source>
        <translation>O talão da cozinha %1 não foi impresso em %2: %3</translation>
    </message>
    <message>
        <source>The %1 order did not print on %2: %3. Its lines stay unsent; send the order again.</source>
        <translation>O pedido %1 não foi impresso em %2: %3. As linhas ficam por enviar; envie o pedido novamente.</translation>
    </message>
    <message>
        <source>The lines could not all be marked as sent: %1</source>
        <translation>Nem todas as linhas puderam ser marcadas como enviadas: %1</translation>
    </message>
</context>
<context>
    <name>QtPrintBackend</name>
    <message>
        <source>No default printer is set up on this computer</source>
        <translation>Não há nenhuma impressora predefinida neste computador</translation>
    </message>
</context>
<context>
    <name>ReportDesigner</name>
    <message>
        <source>New</source>
        <translation>Novo</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Abrir...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Inserir</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Página seguinte</translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Reduzir</translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>(new)</source>
        <translation>(novo)</translation>
    </message>
    <message numerus="yes">
        <source>%n page(s)</source>
        <translation>
            <numerusform>%n página</numerusform>
            <numerusform>%n páginas</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Não é possível abrir %1: %2</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>Não é possível guardar %1: %2</translation>
    </message>
    <message>
        <source>Open template</source>
        <translation>Abrir modelo</translation>
    </message>
    <message>
        <source>Templates (*.fr3);;All files (*)</source>
        <translation>Modelos (*.fr3);;Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>Save template</source>
        <translation>Guardar modelo</translation>
    </message>
    <message>
        <source>Templates (*.fr3)</source>
        <translation>Modelos (*.fr3)</translation>
    </message>
    <message>
        <source>Report designer - %1</source>
        <translation>Editor de relatórios - %1</translation>
    </message>
</context>
<context>
    <name>ReportExportDialog</name>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>PDF document</source>
        <translation>Documento PDF</translation>
    </message>
    <message>
        <source>HTML page</source>
        <translation>Página HTML</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>Pasta de trabalho Excel</translation>
    </message>
    <message>
        <source>XML document</source>
        <translation>Documento XML</translation>
    </message>
    <message>
        <source>Rich text</source>
        <translation>Texto formatado</translation>
    </message>
    <message>
        <source>BMP picture</source>
        <translation>Imagem BMP</translation>
    </message>
    <message>
        <source>JPEG picture</source>
        <translation>Imagem JPEG</translation>
    </message>
    <message>
        <source>TIFF picture</source>
        <translation>Imagem TIFF</translation>
    </message>
    <message>
        <source>GIF picture</source>
        <translation>Imagem GIF</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>Texto simples</translation>
    </message>
    <message>
        <source>CSV table</source>
        <translation>Tabela CSV</translation>
    </message>
    <message>
        <source>E-mail (PDF attached)</source>
        <translation>E-mail (PDF anexado)</translation>
    </message>
    <message>
        <source>Text to the printer</source>
        <translation>Texto para a impressora</translation>
    </message>
    <message>
        <source>Dot-matrix printer</source>
        <translation>Impressora matricial</translation>
    </message>
</context>
<context>
    <name>ReportPageView</name>
    <message>
        <source>The report is empty.</source>
        <translation>O relatório está vazio.</translation>
    </message>
</context>
<context>
    <name>ReportPreview</name>
    <message>
        <source>Preview - %1</source>
        <translation>Pré-visualização - %1</translation>
    </message>
    <message>
        <source>(empty report)</source>
        <translation>(relatório vazio)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportar...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>Exportando...</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Enviando...</translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>Imprimindo...</translation>
    </message>
    <message>
        <source>|&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;|</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First page</source>
        <translation>Primeira página</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Página seguinte</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Reduzir</translation>
    </message>
    <message>
        <source>Page width</source>
        <translation>Largura da página</translation>
    </message>
    <message>
        <source>Whole page</source>
        <translation>Página inteira</translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source> Page %1 of %2 </source>
        <translation> Página %1 de %2 </translation>
    </message>
    <message>
        <source> No pages </source>
        <translation> Sem páginas </translation>
    </message>
</context>
<context>
    <name>ReportRenderer</name>
    <message>
        <source>Cannot start printing: the output device refused</source>
        <translation>Não foi possível iniciar a impressão: o dispositivo de saída recusou</translation>
    </message>
    <message>
        <source>Cannot start a new page on the output device</source>
        <translation>Não foi possível iniciar uma nova página no dispositivo de saída</translation>
    </message>
    <message>
        <source>Printing did not finish on the output device</source>
        <translation>A impressão não terminou no dispositivo de saída</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Não é possível gravar %1: %2</translation>
    </message>
</context>
<context>
    <name>SaleOperations</name>
    <message>
        <source>No Priviligies!!!</source>
        <translation>Sem permissões!!!</translation>
    </message>
    <message>
        <source>Enter The New Price:</source>
        <translation>Introduza o novo preço:</translation>
    </message>
    <message>
        <source>Change Current Price:</source>
        <translation>Alterar o preço atual:</translation>
    </message>
    <message>
        <source>Enter Discount %:</source>
        <translation>Introduza o desconto em %:</translation>
    </message>
    <message>
        <source>Enter Discount % Or Amount:</source>
        <translation>Introduza o desconto em % ou o valor:</translation>
    </message>
</context>
<context>
    <name>Splash</name>
    <message>
        <source>Point of sale %1</source>
        <translation>Ponto de venda %1</translation>
    </message>
</context>
<context>
    <name>TBackupFile</name>
    <message>
        <source>Please insert disk %1 and click OK to continue.</source>
        <translation>Insira o disco %1 e clique em OK para continuar.</translation>
    </message>
    <message>
        <source>Compression error</source>
        <translation>Erro de compressão</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Erro de leitura dos dados</translation>
    </message>
    <message>
        <source>Cannot write to archive</source>
        <translation>Não é possível escrever no arquivo</translation>
    </message>
    <message>
        <source>Cannot read file</source>
        <translation>Não é possível ler o ficheiro</translation>
    </message>
    <message>
        <source>Invalid archive type</source>
        <translation>Tipo de arquivo inválido</translation>
    </message>
    <message>
        <source>Cannot read archive</source>
        <translation>Não é possível ler o arquivo</translation>
    </message>
</context>
<context>
    <name>TRSDBGrid</name>
    <message>
        <source>Do you want to reset all customized display options for this view?</source>
        <translation>Quer repor todas as opções de apresentação personalizadas desta vista?</translation>
    </message>
    <message>
        <source>Column data saved to clipboard</source>
        <translation>Dados da coluna copiados para a área de transferência</translation>
    </message>
    <message>
        <source>Separated column data saved to clipboard</source>
        <translation>Dados da coluna separados copiados para a área de transferência</translation>
    </message>
    <message>
        <source>Organize Columns</source>
        <translation>Organizar colunas</translation>
    </message>
    <message>
        <source>Column &amp;Width (in pixels)</source>
        <translation>&amp;Largura da coluna (em píxeis)</translation>
    </message>
    <message>
        <source>&amp;Display Name</source>
        <translation>&amp;Nome apresentado</translation>
    </message>
    <message>
        <source>Align &amp;left</source>
        <translation>Alinhar à &amp;esquerda</translation>
    </message>
    <message>
        <source>Align &amp;right</source>
        <translation>Alinhar à &amp;direita</translation>
    </message>
    <message>
        <source>Align &amp;center</source>
        <translation>Alinhar ao &amp;centro</translation>
    </message>
    <message>
        <source>&amp;Reset All</source>
        <translation>&amp;Repor tudo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>TextExport</name>
    <message>
        <source>Cannot print on %1: %2</source>
        <translation>Não foi possível imprimir em %1: %2</translation>
    </message>
</context>
<context>
    <name>Tf_closetable</name>
    <message>
        <source>Close Table Account</source>
        <translation>Fechar conta da mesa</translation>
    </message>
    <message>
        <source>Account Name</source>
        <translation>Nome da conta</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Acc #</source>
        <translation>N.º conta</translation>
    </message>
</context>
<context>
    <name>Tf_msgdlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Tf_mychef</name>
    <message>
        <source>Chef</source>
        <translation>Chefe</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Tf_mycompany</name>
    <message>
        <source>External Company</source>
        <translation>Empresa externa</translation>
    </message>
    <message>
        <source>Amount :</source>
        <translation>Montante :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Tf_myinput</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Tf_mynotes</name>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Tf_passdlg</name>
    <message>
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Tf_posnv</name>
    <message>
        <source>Terminal:</source>
        <translation>Terminal:</translation>
    </message>
    <message>
        <source>Printer:</source>
        <translation>Impressora:</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Impressora</translation>
    </message>
    <message>
        <source>Choose the terminal</source>
        <translation>Escolha o terminal</translation>
    </message>
    <message>
        <source>Cash Till</source>
        <translation>Caixa</translation>
    </message>
    <message>
        <source>Take Away</source>
        <translation>Para levar</translation>
    </message>
    <message>
        <source>Restaurant</source>
        <translation>Restaurante</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>Invoice Control</source>
        <translation>Controlo de faturas</translation>
    </message>
    <message>
        <source>Day Close</source>
        <translation>Fecho do dia</translation>
    </message>
    <message>
        <source>Change User</source>
        <translation>Mudar de utilizador</translation>
    </message>
    <message>
        <source>Refresh All</source>
        <translation>Atualizar tudo</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Utilitários</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Manutenção</translation>
    </message>
    <message>
        <source>Transfer data to Server</source>
        <translation>Transferir dados para o servidor</translation>
    </message>
    <message>
        <source>X : Print Current Z- Report  F1</source>
        <translation>X : Imprimir relatório Z atual  F1</translation>
    </message>
    <message>
        <source>Print Current Detail Report</source>
        <translation>Imprimir relatório detalhado atual</translation>
    </message>
    <message>
        <source>Print Old Z-Report</source>
        <translation>Imprimir relatório Z antigo</translation>
    </message>
    <message>
        <source>Print Chef Detail</source>
        <translation>Imprimir detalhe por chefe</translation>
    </message>
    <message>
        <source>Database Maintenance</source>
        <translation>Manutenção da base de dados</translation>
    </message>
    <message>
        <source>Print Invoice By No</source>
        <translation>Imprimir fatura por número</translation>
    </message>
    <message>
        <source>External Companies</source>
        <translation>Empresas externas</translation>
    </message>
    <message>
        <source>Pos List</source>
        <translation>Lista de caixas</translation>
    </message>
    <message>
        <source>Import/Export To Files</source>
        <translation>Importar/Exportar para ficheiros</translation>
    </message>
    <message>
        <source>Ftp</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Árabe</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglês</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Português</translation>
    </message>
    <message>
        <source>Frensh</source>
        <translation>Francês</translation>
    </message>
    <message>
        <source>Empty Pos data</source>
        <translation>Esvaziar dados da caixa</translation>
    </message>
    <message>
        <source>Stock Refresh</source>
        <translation>Atualizar stock</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>F10 :Stock Refresh  F12 :Z-Close F1:Current Zed  F2:Printer On/Off  Ctrl+Alt+D : Design report</source>
        <translation>F10 : Atualizar stock  F12 : Fecho Z  F1 : Z atual  F2 : Impressora lig./desl.  Ctrl+Alt+D : Desenhar relatório</translation>
    </message>
    <message>
        <source>Select Pos First !!!</source>
        <translation>Selecione primeiro uma caixa !!!</translation>
    </message>
    <message>
        <source>This function is not installed on this terminal.</source>
        <translation>Esta função não está instalada neste terminal.</translation>
    </message>
    <message>
        <source>Are you sure To exit???</source>
        <translation>Tem a certeza de que quer sair???</translation>
    </message>
    <message>
        <source>You dont Have permission!!!</source>
        <translation>Não tem permissão!!!</translation>
    </message>
    <message>
        <source>Press ok To Exit The Program...</source>
        <translation>Prima OK para sair do programa...</translation>
    </message>
</context>
<context>
    <name>Tf_selbar</name>
    <message>
        <source>Select Barcode</source>
        <translation>Escolher o código de barras</translation>
    </message>
    <message>
        <source>Bar 1</source>
        <translation>Bar 1</translation>
    </message>
    <message>
        <source>Bar 2</source>
        <translation>Bar 2</translation>
    </message>
    <message>
        <source>Bar 3</source>
        <translation>Bar 3</translation>
    </message>
    <message>
        <source>Bar 4</source>
        <translation>Bar 4</translation>
    </message>
    <message>
        <source>Bar 5</source>
        <translation>Bar 5</translation>
    </message>
</context>
<context>
    <name>Tf_tableno</name>
    <message>
        <source>100 g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>200 g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>300 g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>400 g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>500 g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Tf_tablenoC</name>
    <message>
        <source>Table No</source>
        <translation>Mesa n.º</translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Tf_zoom</name>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
</context>
<context>
    <name>Tposmodule</name>
    <message>
        <source>The Program Already Running</source>
        <translation>O programa já está em execução</translation>
    </message>
    <message>
        <source>The terminal database cannot be opened: %1</source>
        <translation>Não é possível abrir a base de dados do terminal: %1</translation>
    </message>
    <message>
        <source>You dont Have permission!!!</source>
        <translation>Não tem permissão!!!</translation>
    </message>
    <message>
        <source>%1 returned no number.</source>
        <translation>%1 não devolveu nenhum número.</translation>
    </message>
    <message>
        <source>No new number could be taken from %1, so no row was added: %2</source>
        <translation>Não foi possível obter um novo número de %1, por isso nenhuma linha foi adicionada: %2</translation>
    </message>
</context>
<context>
    <name>TransferToBackOffice</name>
    <message>
        <source>The Transfer Is Complete</source>
        <translation>A transferência está concluída</translation>
    </message>
    <message>
        <source>Error to transport to server!!!</source>
        <translation>Erro na transferência para o servidor!!!</translation>
    </message>
    <message>
        <source>The back office already holds another invoice %1.</source>
        <translation>O back-office já tem outra fatura %1.</translation>
    </message>
    <message>
        <source>Days were posted on the terminal during the transfer; nothing was transferred. Transfer again.</source>
        <translation>Foram fechados dias no terminal durante a transferência; nada foi transferido. Transfira novamente.</translation>
    </message>
    <message>
        <source> The back office holds the days already; the next transfer completes it.</source>
        <translation> O back-office já tem os dias; a próxima transferência conclui-a.</translation>
    </message>
</context>
<context>
    <name>Trepmodule</name>
    <message>
        <source>No database connection is set for the templates&apos; datasets</source>
        <translation>Não está definida nenhuma ligação à base de dados para os dados dos modelos</translation>
    </message>
    <message>
        <source>Printing is not available in this program</source>
        <translation>A impressão não está disponível neste programa</translation>
    </message>
    <message>
        <source>The report preview is not available in this program</source>
        <translation>A pré-visualização de relatórios não está disponível neste programa</translation>
    </message>
    <message>
        <source>The report designer is not available in this program</source>
        <translation>O editor de relatórios não está disponível neste programa</translation>
    </message>
</context>
<context>
    <name>pos::TouchKeyboard</name>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espaço</translation>
    </message>
</context>
<context>
    <name>pos::db::DatasetModel</name>
    <message>
        <source>&quot;%1&quot; is not a number.</source>
        <translation>&quot;%1&quot; não é um número.</translation>
    </message>
</context>
</TS>
