# ordinary_user.sh: sourced by the integration tests that must run as an ordinary user (Set Desktop
# and sway refuse root). as_ordinary_user WORK sets the array run_as: empty when not root, else a
# runuser prefix for quillora-saver-test (made when missing), who is given WORK.
as_ordinary_user() {
  local work=$1 user=quillora-saver-test
  run_as=()
  chmod 0755 "$work"
  if [ "$(id -u)" -eq 0 ]; then
    id "$user" >/dev/null 2>&1 || useradd -M -d /nonexistent -s /usr/sbin/nologin "$user"
    chown -R "$user:" "$work"
    run_as=(runuser -u "$user" --)
  fi
}
