export function DataView() {
  return (
    <div className="data-view">
      <header className="page-heading">
        <div>
          <h1>Dados e backups</h1>
        </div>
      </header>
    </div>
  );
}
